# Sourced by test.sh: starts a private JACK server (dummy back end, no real-time) for the
# MIDI device tests. It runs under its own server name, exported as JACK_DEFAULT_SERVER so
# that every JACK client of the tests finds it and no other JACK server is touched; no
# client starts a server of its own. Adds the server's stop (by its PID) to cleanup_steps.
# Fails when the server is not up within a few seconds.

jack_log="${XDG_RUNTIME_DIR:?XDG_RUNTIME_DIR must be set}/jackd.log"
export JACK_NO_START_SERVER=1 JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER="quorilo-test-$$"
# JACK's registry of servers (/dev/shm/jack-shm-registry, eight entries for the machine) keeps
# the entry of a server that did not end cleanly until a server of the same name starts, and
# test runs of older builds, whose private servers had a name per build tree, filled it. While
# no JACK server runs at all, every entry is of a server that is gone: the registry is made anew.
if [ -e /dev/shm/jack-shm-registry ] && ! grep -qsxE 'jackd|jackdbus' /proc/[0-9]*/comm; then
    rm -f /dev/shm/jack-shm-registry 2>/dev/null || true
fi
jackd --no-realtime --sync --timeout 10000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 \
    -p 256 >"$jack_log" 2>&1 &
jack_pid=$!
cleanup_steps+=("kill $jack_pid 2>/dev/null; wait $jack_pid 2>/dev/null")

jack_up=0
for _ in $(seq 50); do
    if jack_lsp >/dev/null 2>&1; then
        jack_up=1
        break
    fi
    if ! kill -0 "$jack_pid" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if [ "$jack_up" != 1 ]; then
    echo "JACK test server did not start; its log:" >&2
    cat "$jack_log" >&2 || true
    exit 1
fi
echo "JACK test server runs (PID $jack_pid, server $JACK_DEFAULT_SERVER)"
unset jack_up jack_log
