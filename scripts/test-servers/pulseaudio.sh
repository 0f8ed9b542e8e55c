# Sourced by test.sh: starts a private PulseAudio server for the sound device tests.
# A null sink "nullsink" (the default output) whose monitor "nullsink.monitor" is the
# default input; a loopback from that monitor into a second null sink "discard" keeps the
# server rendering in small blocks, so that a recording of the monitor starts at once.
# Exports PULSE_SERVER and adds the server's stop (by its PID) to cleanup_steps.
# Fails when the server is not up within a few seconds.

pulse_dir="${XDG_RUNTIME_DIR:?XDG_RUNTIME_DIR must be set}/pulse"
mkdir -p "$pulse_dir"
cat >"$pulse_dir/test.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=nullsink
load-module module-null-sink sink_name=discard
load-module module-loopback source=nullsink.monitor sink=discard latency_msec=20
set-default-sink nullsink
set-default-source nullsink.monitor
PA
export PULSE_SERVER="unix:$pulse_dir/native"
pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit \
    --realtime=no --high-priority=no --use-pid-file=no --log-target=stderr \
    -n -F "$pulse_dir/test.pa" >"$pulse_dir/server.log" 2>&1 &
pulse_pid=$!
cleanup_steps+=("kill $pulse_pid 2>/dev/null; wait $pulse_pid 2>/dev/null")

pulse_up=0
for _ in $(seq 50); do
    if pactl info >/dev/null 2>&1 && pactl list short sinks 2>/dev/null | grep -q nullsink; then
        pulse_up=1
        break
    fi
    if ! kill -0 "$pulse_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ "$pulse_up" != 1 ]; then
    echo "PulseAudio test server did not start; its log:" >&2
    cat "$pulse_dir/server.log" >&2 || true
    exit 1
fi
# The shared null sink is new: bring its render clock in step, or the first tests that
# record its monitor lose their beginning.
if ! bash tests/support/nullsinkready.sh nullsink; then
    cat "$pulse_dir/server.log" >&2 || true
    exit 1
fi
echo "PulseAudio test server runs (PID $pulse_pid, $PULSE_SERVER)"
unset pulse_up pulse_dir
