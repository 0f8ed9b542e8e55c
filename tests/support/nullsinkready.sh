#!/usr/bin/env bash
# Waits until a null sink of the PulseAudio test server renders in step with the clock.
#
#   nullsinkready.sh SINK
#
# A null sink renders ahead of the clock by as much latency as its clients allow, and it
# has none when it is made: its render clock starts two seconds ahead, and the loopback
# that then asks for small blocks does not take that back. Until the clock has caught up
# the sink renders nothing, so a recording of its monitor stays empty; a test that starts
# recording within those two seconds loses its beginning. Suspending and resuming the sink
# sets its render clock to now. Fails, naming the lead, when the sink is not in step within
# a minute (on an idle machine it is at once; a busy one may hold the server back).
set -uo pipefail

sink=${1:?usage: nullsinkready.sh SINK}
if [ -z "${PULSE_SERVER:-}" ]; then
    echo "no PulseAudio test server (PULSE_SERVER is not set)" >&2
    exit 1
fi

# How far the sink renders ahead, in microseconds (pactl's English texts).
lead() {
    LC_ALL=C pactl list sinks 2>/dev/null |
        awk -v name="Name: $sink" '$0 ~ "^[[:space:]]*" name "$" {found=1}
                                   found && /^[[:space:]]*Latency:/ {print $2; exit}'
}

pactl suspend-sink "$sink" 1 && pactl suspend-sink "$sink" 0 || exit 1
us=""
SECONDS=0
while [ "$SECONDS" -lt 60 ]; do
    us=$(lead)
    if [ -n "$us" ] && [ "$us" -lt 50000 ]; then
        exit 0
    fi
    sleep 0.1
done
echo "the null sink $sink renders ${us:-an unknown time} us ahead of the clock" >&2
exit 1
