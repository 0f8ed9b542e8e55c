#!/usr/bin/env bash
# Plays the second tutorial video to its end in the real program, as a singer would, several
# times, and checks the seconds after the end. The program of a Release build runs in
# English on a virtual X server of 1280 x 1024 pixels with openbox and a private PulseAudio
# server (null sinks "speakers", the default sink, and "mic", whose monitor is the default
# source), with fresh HOME and XDG folders. The first run answers the first start's question
# for the introduction video with Yes (and then walks the sound set-up with Return); the
# others open Help > Watch the Video in a program started anew. Each run chooses video 2,
# waits until the dialog's button offers Play again (the end), watches 5 s for an error box
# or a closed program, checks that the picture is still the video's last frame (from the
# menu: closes the dialog there, watches 5 s, opens it again from the menu), clicks Play
# and checks that the video starts again from its start, and watches 5 s more (the picture
# must go on).
#   bench/run_video_end.sh [--busy] [--runs N] [build folder]
# The build folder (default build-rel) holds the built program, e.g.
#   cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUORILO_TESTS=OFF
#   cmake --build build-rel -j3 --target quorilo
# A run takes about a minute (more on a busy machine).
# --busy keeps 8 busy loops running during the runs (stopped by their ids at the end).
# Pictures go to <build>/test-output/video2-<tag>-<run>-<moment>.png (tag quiet or busy;
# moments end, after-end, reopened, play-again, playing-again), the program's output to
# video2-<tag>-<run>.log, the driver's steps with their times to video2-<tag>-<run>.steps.
# GST_DEBUG=2 in the environment adds GStreamer's warnings to the program's output. The exit
# status is the number of runs that were not clean. Needs Xvfb, openbox, xdotool, xwininfo,
# ImageMagick, ffmpeg and pulseaudio.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
busy=0
runs=5
while [ $# -gt 0 ]; do
    case $1 in
    --busy) busy=1 ;;
    --runs) runs=$2; shift ;;
    *) break ;;
    esac
    shift
done
build=$(cd "${1:-$root/build-rel}" && pwd)
bin="$build/bin"
out="$build/test-output"
mkdir -p "$out"
tag=$([ $busy = 1 ] && echo busy || echo quiet)
video="$root/resources/language/en/video/qrl-en-2-FreePracticing.wmv"
[ -x "$bin/quorilo" ] || { echo "video_end: no $bin/quorilo" >&2; exit 100; }

# The dialog's layout (English, the desktop font of this set-up): the picture is the bottom
# 872 x 680 of the dialog's inside, the Play button's centre lies at (402, 21) in it.
kPicW=872
kPicH=680
kPlayX=402
kPlayY=21

source "$root/scripts/desktop-session.sh"
scratch=$(mktemp -d /tmp/quorilo-video-end.XXXXXX)
pids=()
trap 'stop_all; rm -rf "$scratch"' EXIT

# Reference frames of the video: its last one and those of its first 5 s.
ffmpeg -v error -y -sseof -0.5 -i "$video" -update 1 "$scratch/ref-last.png"
ffmpeg -v error -y -t 5 -i "$video" "$scratch/ref-start-%03d.png"
# Compared at a quarter of the size, which is quick also on a busy machine.
mogrify -resize 25% "$scratch"/ref-*.png

mkdir -p "$scratch"/{home,config,data,cache,state}
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch" QT_QPA_PLATFORM=xcb
desktop_session "$scratch" 1280x1024
# English; everything else as on a first start.
mkdir -p "$XDG_CONFIG_HOME/Ostrevo/quorilo"
printf '[kernel]\nlanguage=en\n' >"$XDG_CONFIG_HOME/Ostrevo/quorilo/1.conf"

if [ $busy = 1 ]; then
    for _ in $(seq 8); do
        (while :; do :; done) &
        pids+=($!)
    done
fi

program=""
started=0
# step TEXT: notes a step with the seconds since the program's start (beside the program's
# output, to set GStreamer's messages, e.g. with GST_DEBUG=2, against the steps).
step() { awk "BEGIN { printf \"%.2f %s\\n\", $(date +%s.%N) - $started, \"$1\" }" >>"$steps"; }
# window_names: the names of the program's visible windows, one a line.
window_names() {
    local w
    for w in $(xdotool search --all --onlyvisible --pid "$program" 2>/dev/null); do
        xdotool getwindowname "$w" 2>/dev/null || true
    done
}
# wait_window NAME-REGEX [SECONDS]: until a visible window of the program has that name.
wait_window() {
    local _
    for _ in $(seq $((${2:-60} * 10))); do
        window_names | grep -qE "$1" && { sleep 0.5; return 0; }
        sleep 0.1
    done
    echo "video_end: no window '$1'; there are: $(window_names | tr '\n' '|')" >&2
    return 1
}
# dialog_geometry: sets dx dy dh: where the dialog's inside lies on the screen, its height.
dialog_geometry() {
    local w info
    w=$(xdotool search --all --onlyvisible --pid "$program" --name '^quorilo - Video$' | head -n 1)
    info=$(xwininfo -id "$w")
    dx=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    dy=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    dh=$(awk '/Height:/ { print $2 }' <<<"$info")
}
shoot() { import -window root "$1"; }
# crop_picture SHOT OUT / crop_button SHOT OUT: the video picture and the Play button.
crop_picture() {
    convert "$1" -crop "${kPicW}x${kPicH}+$dx+$((dy + dh - kPicH))" +repage -resize 25% "$2"
}
crop_button() {
    convert "$1" -crop "40x26+$((dx + kPlayX - 20))+$((dy + kPlayY - 13))" +repage "$2"
}
# rmse A B: the normalized root mean square difference of two pictures of one size.
rmse() { (compare -metric RMSE "$1" "$2" null: 2>&1 || true) | sed -E 's/.*\((.*)\).*/\1/'; }
# differ A B: how many pixels differ by more than 10 %.
differ() { compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 || true; }
faults=()
# watch_errors QUARTERS WHAT: fails (a fault) when another window than the main window and
# the dialog shows, or the program ends, within that many quarter seconds (on the clock: a
# look at the windows takes a while on a busy machine).
watch_errors() {
    local names end=$((${EPOCHREALTIME//[.,]/} + $1 * 250000))
    while :; do
        if ! kill -0 "$program" 2>/dev/null; then
            faults+=("$2: the program ended")
            return 1
        fi
        names=$(window_names | grep -vE '^(Untitled\*? - quorilo 1\.1|quorilo - Video)$' || true)
        if [ -n "$names" ]; then
            faults+=("$2: a window showed: $names")
            shoot "$out/video2-$tag-$run-error.png"
            return 1
        fi
        [ "${EPOCHREALTIME//[.,]/}" -lt "$end" ] || return 0
        sleep 0.25
    done
}

# still_at_end MOMENT WHEN: the dialog photographed (video2-<tag>-<run>-MOMENT.png) still
# shows the video's last frame and the button as at the end (faults otherwise).
still_at_end() {
    local shot="$scratch/shot.png" pic="$scratch/pic.png" button="$scratch/button.png" r
    shoot "$shot"
    cp "$shot" "$out/video2-$tag-$run-$1.png"
    crop_picture "$shot" "$pic"
    r=$(rmse "$pic" "$scratch/ref-last.png")
    echo "run $run: $2, picture vs. the video's last frame: $r"
    awk "BEGIN { exit !($r < 0.05) }" || faults+=("$2 the picture is not the last frame ($r)")
    crop_button "$shot" "$button"
    [ "$(differ "$scratch/play.png" "$button")" -le 40 ] ||
        faults+=("$2 the button does not offer Play")
}

# play_video2: in the open dialog, video 2 to its end, the seconds after, Play again.
play_video2() {
    local shot="$scratch/shot.png" pause="$scratch/pause.png" button="$scratch/button.png"
    local pic="$scratch/pic.png" endpic="$scratch/endpic.png" start end _ d best r
    dialog_geometry
    xdotool key alt+v sleep 0.3 key Down
    step "video 2 chosen"
    start=$(date +%s.%N)
    sleep 3
    watch_errors 4 "video 2 starting" || return 1
    shoot "$shot"
    crop_button "$shot" "$pause"
    # The end: the button no longer offers Pause.
    end=""
    for _ in $(seq 240); do
        watch_errors 2 "video 2 playing" || return 1
        shoot "$shot"
        crop_button "$shot" "$button"
        if [ "$(differ "$pause" "$button")" -gt 40 ]; then
            end=$(date +%s.%N)
            step "the end seen"
            break
        fi
    done
    [ -n "$end" ] || { faults+=("video 2 did not end within 2 minutes"); return 1; }
    cp "$shot" "$out/video2-$tag-$run-end.png"
    cp "$button" "$scratch/play.png"
    crop_picture "$shot" "$endpic"
    echo "run $run: the end came $(awk "BEGIN { printf \"%.1f\", $end - $start }") s" \
        "after choosing video 2"
    r=$(rmse "$endpic" "$scratch/ref-last.png")
    echo "run $run: picture at the end vs. the video's last frame: $r"
    watch_errors 20 "after the end" || return 1
    still_at_end after-end "5 s after the end"
    if [ "$run" != 1 ]; then
        # Closed at the end and opened again from the Help menu: no error, still the last
        # frame and Play.
        xdotool key Escape
        step "Escape at the end"
        watch_errors 20 "after closing at the end" || return 1
        help_video
        if ! wait_window '^quorilo - Video$' 10; then
            faults+=("the dialog did not open again")
            return 1
        fi
        step "opened again"
        watch_errors 8 "opened again after the end" || return 1
        dialog_geometry
        still_at_end reopened "opened again after the end"
    fi
    xdotool mousemove $((dx + kPlayX)) $((dy + kPlayY)) click 1 mousemove 20 1000
    step "Play clicked"
    sleep 1.5
    shoot "$shot"
    cp "$shot" "$out/video2-$tag-$run-play-again.png"
    watch_errors 14 "after Play" || return 1
    # Not a picture that stays: the video goes on (taken before the comparisons, which take
    # many seconds).
    shoot "$out/video2-$tag-$run-playing-again.png"
    crop_picture "$shot" "$pic"
    best=1
    for f in "$scratch"/ref-start-*.png; do
        d=$(rmse "$pic" "$f")
        best=$(awk "BEGIN { print ($d < $best ? $d : $best) }")
    done
    r=$(rmse "$pic" "$scratch/ref-last.png")
    echo "run $run: 1.5 s after Play: vs. the first 5 s $best, vs. the last frame $r"
    awk "BEGIN { exit !($best < 0.05 && $r > $best) }" ||
        faults+=("Play at the end did not start from the start ($best, last frame $r)")
    crop_button "$shot" "$button"
    [ "$(differ "$pause" "$button")" -le 40 ] ||
        faults+=("after Play the button does not offer Pause")
    crop_picture "$out/video2-$tag-$run-playing-again.png" "$endpic"
    r=$(rmse "$pic" "$endpic")
    echo "run $run: 5 s later the picture differs by $r"
    awk "BEGIN { exit !($r > 0.02) }" || faults+=("after Play the picture stays ($r)")
}

# help_video: Help > Watch the Video in the main window.
help_video() {
    local w
    w=$(xdotool search --all --onlyvisible --pid "$program" --name 'quorilo 1\.1$' | head -n 1)
    xdotool windowactivate --sync "$w" key alt+h sleep 0.5 key d
}

# quit: closes the program with Alt+F4 and waits for its end.
quit() {
    local w _ attempt
    for attempt in 1 2; do
        w=$(xdotool search --all --onlyvisible --pid "$program" --name 'quorilo 1\.1$' | head -n 1)
        xdotool windowactivate --sync "$w" key alt+F4 2>/dev/null || true
        step "Alt+F4"
        for _ in $(seq 100); do
            kill -0 "$program" 2>/dev/null || { wait "$program" || true; step "ended"; return 0; }
            sleep 0.1
        done
        shoot "$out/video2-$tag-$run-quit$attempt.png"
        faults+=("the program did not end on Alt+F4 ($attempt): $(window_names | tr '\n' '|')")
    done
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
}

unclean=0
for run in $(seq "$runs"); do
    faults=()
    log="$out/video2-$tag-$run.log"
    steps="$out/video2-$tag-$run.steps"
    : >"$steps"
    started=$(date +%s.%N)
    "$bin/quorilo" >"$log" 2>&1 </dev/null &
    program=$!
    if [ "$run" = 1 ]; then
        # The first start asks whether to watch the introduction video.
        wait_window '^quorilo$' && xdotool key Return
    else
        wait_window '^Untitled - quorilo 1\.1$' || true
        help_video
    fi
    if wait_window '^quorilo - Video$' 20; then
        play_video2 || true
        xdotool key Escape
        step "Escape"
    else
        faults+=("the video dialog did not open")
    fi
    if [ "$run" = 1 ] && wait_window '^Sound Setup$' 10; then
        for _ in $(seq 12); do
            xdotool key Return
            sleep 1.5
            window_names | grep -q '^Sound Setup$' || break
        done
    fi
    quit
    grep -iE 'error|warn|gst|critical' "$log" | grep -vE 'ALSA|Jack|JACK|MidiOut|WARN' |
        sed "s/^/run $run: stderr: /" || true
    # GStreamer's errors reach the program's output (its warnings with GST_DEBUG=2).
    ! grep -q '^Error: ' "$log" ||
        faults+=("a player error on stderr: $(grep '^Error: ' "$log" | head -n 1)")
    if [ ${#faults[@]} -eq 0 ]; then
        echo "run $run ($tag): clean"
    else
        unclean=$((unclean + 1))
        printf "run $run ($tag): FAULT %s\n" "${faults[@]}"
    fi
done
echo "video_end ($tag): $((runs - unclean)) of $runs runs clean"
exit "$unclean"
