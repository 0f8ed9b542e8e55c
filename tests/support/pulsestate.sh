#!/usr/bin/env bash
# The state of the PulseAudio test server that a test may change and must give back: the
# loaded modules with their arguments, the sinks and sources, the default sink and source.
# (Streams are not part of it: they end with the program that plays or records.)
#
#   pulsestate.sh save     keeps the state beside the server (before the tests that use it)
#   pulsestate.sh check    fails, showing the difference, when the state is not the kept one
set -uo pipefail

if [ -z "${PULSE_SERVER:-}" ] || [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    echo "no PulseAudio test server (PULSE_SERVER is not set)" >&2
    exit 1
fi
kept="$XDG_RUNTIME_DIR/pulse-state.kept"

state() {
    pactl list short modules | cut -f2- | sort &&
        pactl list short sinks | cut -f2 | sort | sed 's/^/sink /' &&
        pactl list short sources | cut -f2 | sort | sed 's/^/source /' &&
        echo "default sink $(pactl get-default-sink)" &&
        echo "default source $(pactl get-default-source)"
}

case "${1:-}" in
    save)
        state >"$kept.new" && mv "$kept.new" "$kept"
        ;;
    check)
        now=$(state) || exit 1
        if ! diff -u --label "before the tests" --label "after them" "$kept" - <<<"$now"; then
            echo "a test left the PulseAudio test server changed" >&2
            exit 1
        fi
        ;;
    *)
        echo "usage: $0 save|check" >&2
        exit 2
        ;;
esac
