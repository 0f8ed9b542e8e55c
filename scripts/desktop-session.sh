# Sourced by the scripts that drive the real program as a user would
# (resources/language/make_videos.sh, bench/run_video_end.sh).
#
# stop_all: stops what the caller started and listed in its array pids, newest first, each
# by its own id.
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[$i]}" 2>/dev/null || true
        wait "${pids[$i]}" 2>/dev/null || true
    done
    pids=()
}

# desktop_session DIR SCREEN: with DIR/runtime as the runtime folder (made here), starts a
# private PulseAudio server with the null sinks "speakers" (the default sink) and "mic"
# (whose monitor is the default source), a virtual X server of SCREEN pixels (e.g.
# 1280x1024) and openbox on it. Exports PULSE_SERVER and DISPLAY and adds the three process
# ids to the caller's array pids, which the caller stops. Logs go to DIR/pulse.log and
# DIR/xvfb.log.
desktop_session() {
    local dir=$1 screen=$2 _
    mkdir -p "$dir/runtime/pulse"
    chmod 700 "$dir/runtime"
    cat >"$dir/runtime/pulse/video.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=speakers
load-module module-null-sink sink_name=mic
set-default-sink speakers
set-default-source mic.monitor
PA
    export PULSE_SERVER="unix:$dir/runtime/pulse/native"
    pulseaudio --daemonize=no --system=false --exit-idle-time=-1 --disallow-exit \
        --realtime=no --high-priority=no --use-pid-file=no -n \
        -F "$dir/runtime/pulse/video.pa" >"$dir/pulse.log" 2>&1 </dev/null &
    pids+=($!)
    Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$dir/display" \
        2>"$dir/xvfb.log" </dev/null &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    export DISPLAY=":$(cat "$dir/display")"
    openbox >/dev/null 2>&1 </dev/null &
    pids+=($!)
}
