#!/bin/sh
# Runs a command on a private virtual X server, with the Openbox window manager if asked:
#   xsession.sh WIDTHxHEIGHT wm|nowm command [arguments...]
# The server picks a free display number itself (-displayfd), so any number of sessions
# start side by side without taking each other's display; it keeps its state between
# clients (-noreset). The window manager gets folders of its own and is started again if it
# ends before it has marked the root window; if it never comes up, its messages are shown
# and the session fails instead of running the command without it.
set -u
size=$1
wm=$2
shift 2

dir=$(mktemp -d "${TMPDIR:-/tmp}/xsession.XXXXXX") || exit 1
xvfb=
wm_pid=
command_pid=
stop() {
    [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The server takes every cookie of its file, whatever display the entry names; the entry
# for the real display follows once the server has said which one it took.
export XAUTHORITY="$dir/Xauthority"
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q add :0 . "$cookie" || exit 1
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$dir/display" >"$dir/xvfb.log" 2>&1 </dev/null &
xvfb=$!
waited=0
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
    if ! kill -0 "$xvfb" 2>/dev/null || [ "$waited" -ge 600 ]; then
        echo "xsession: the X server did not start:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    waited=$((waited + 1))
    sleep 0.1
done
export DISPLAY=":$(cat "$dir/display")"
xauth -q add "$DISPLAY" . "$cookie" || exit 1

wm_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

if [ "$wm" = wm ]; then
    mkdir -p "$dir/wm/config" "$dir/wm/cache" "$dir/wm/data"
    tries=0
    while :; do
        HOME="$dir/wm" XDG_CONFIG_HOME="$dir/wm/config" XDG_CACHE_HOME="$dir/wm/cache" \
            XDG_DATA_HOME="$dir/wm/data" openbox >"$dir/wm.log" 2>&1 </dev/null &
        wm_pid=$!
        waited=0
        until wm_up; do
            kill -0 "$wm_pid" 2>/dev/null || break
            [ "$waited" -ge 300 ] && break
            waited=$((waited + 1))
            sleep 0.1
        done
        wm_up && break
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        wm_pid=
        tries=$((tries + 1))
        echo "xsession: the window manager did not come up (attempt $tries of 3):" >&2
        cat "$dir/wm.log" >&2
        [ "$tries" -ge 3 ] && exit 1
        sleep 1
    done
fi

# The command runs in the background, so that a session ended from outside (TERM) ends it
# too instead of waiting for it.
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=
exit "$status"
