#!/usr/bin/env bash
# Makes the two tutorial videos of each help language (language/<code>/video/*.wmv) as
# screen recordings of the program at work. For each language the program of the build runs
# on a virtual X server of 1090 x 850 pixels with a window manager (the videos show it at
# four fifths, 872 x 680, the picture size the video dialog is made for; the rating tool bar
# needs the width) and a private PulseAudio server with two null sinks: "speakers", where the
# program plays, and "mic", whose monitor is the default source the program records. The
# settings of a user whose first start is over and who chose the language come from the
# build's videosettings tool. xdotool drives the program with the keys and mouse a user
# would use, and a voice of our own (make_voice.py, a synthetic singer) is played into "mic"
# while a take is recorded, coming in on the count-in's first click (sing_on_click.py).
#   1 PracticingWithScore: the example round opened from the command line, the import
#     dialogs answered, the view widened to a few bars, a take recorded while the voice
#     sings the practice voice after the count-in (two tones off), then the rated take.
#     A take whose voice came in too early or late is recorded again (see take_late).
#   2 FreePracticing: an empty project in free practice, the pitch meter opened, a take of
#     a short sung line.
# ffmpeg records the screen (x11grab) and both sinks' sound, then encodes Windows Media
# (WMV 8 picture, WMA 2 sound), which the program's video dialog plays through GStreamer,
# with a caption for each step. A few frames of each video are left in the build's
# test-output folder (video-<lang>-<n>-frame<k>.png): look at them, and at the videos,
# before committing.
#   resources/language/make_videos.sh [build folder [language...]]
# (default: build-test, de en). The build folder must be configured with the tests
# (QUORILO_TESTS=ON); a Release build keeps the program's painting up with the recording:
#   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DQUORILO_TESTS=ON
#   resources/language/make_videos.sh build-release
# It takes five to fifteen minutes, depending on the retakes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/scripts/desktop-session.sh"
build=$(cd "${1:-$root/build-test}" && pwd)
shift || true
languages=("${@:-de}")
[ $# -gt 0 ] || languages=(de en)
"$root/scripts/deps.sh" build test content
cmake --build "$build" -j4 --target quorilo quorilo_module_files videosettings
bin="$build/bin"
frames="$build/test-output"
mkdir -p "$frames"

# The voice starts at the count-in's first click, as a singer would, and comes in this many
# seconds later than the heard count-in asks: a voice in time with the heard clicks lies
# 0.24 s early in the take, where the take places its sound (the program's default sound
# set-up, uncalibrated, on the virtual sound server; the same to within 10 ms in every take,
# measured with this script).
kVoiceLead=0.24
# Where the pitch curve of a take lies on its exported sound: this many seconds earlier
# (the synthesizer's output latency of the default sound set-up, which places the take's
# sound; checked on the pictures of takes).
kExportShift=0.15
# The virtual screen, and the picture size of the videos (four fifths of it).
kScreen=1090x850
kSize=872x680
kFont=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf

scratch=$(mktemp -d /tmp/quorilo-videos.XXXXXX)
pids=()
trap 'stop_all; rm -rf "$scratch"' EXIT

# session LANG: fresh folders, sound server, X server, window manager and settings.
session() {
    local dir
    dir=$(mktemp -d "$scratch/$1.XXXXXX")
    mkdir -p "$dir"/{home,config,data,cache}
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
        XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime"
    export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=0 QT_QPA_PLATFORM=xcb
    desktop_session "$dir" "$kScreen"
    "$bin/videosettings" "$1"
}

# program ARGS...: starts the program; its id goes into $program.
program() {
    "$bin/quorilo" "$@" >>"$scratch/program.log" 2>&1 </dev/null &
    program=$!
    pids+=("$program")
}

# windows N: waits (at most 60 s) until the program shows N windows (main window and
# dialogs), then a moment for them to paint.
windows() {
    local _
    for _ in $(seq 600); do
        [ "$(xdotool search --onlyvisible --pid "$program" 2>/dev/null | wc -l)" -eq "$1" ] \
            && { sleep 0.7; return 0; }
        sleep 0.1
    done
    echo "make_videos: the program did not show $1 window(s)" >&2
    return 1
}

# to_start: scrolls the view to the start of the piece with page clicks on the left end of
# the time bar below the view.
to_start() {
    local _
    for _ in 1 2 3 4; do
        xdotool mousemove 8 752 click 1 sleep 0.4
    done
    xdotool mousemove 545 830
}

# capture FILE: records screen and both sinks until stop_capture.
capture() {
    ffmpeg -hide_banner -loglevel error -y \
        -f x11grab -framerate 10 -video_size "$kScreen" -draw_mouse 1 -thread_queue_size 64 \
        -i "$DISPLAY" \
        -f pulse -thread_queue_size 1024 -i speakers.monitor \
        -f pulse -thread_queue_size 1024 -i mic.monitor \
        -filter_complex '[1:a][2:a]amix=inputs=2:duration=first:normalize=0[a]' \
        -map 0:v -map '[a]' -c:v qtrle -c:a pcm_s16le -ar 22050 -ac 1 "$1" </dev/null &
    capturer=$!
    pids+=("$capturer")
    captions="$1.captions"
    : >"$captions"
    capture_start=$(date +%s.%N)
    caption_text=""
}

# say TEXT: the caption from now on (none for an empty text); the captions are drawn when
# the video is encoded, each at the times it was shown.
say() {
    local now
    now=$(awk "BEGIN { print $(date +%s.%N) - $capture_start }")
    if [ -n "$caption_text" ]; then
        local file="$captions.$(wc -l <"$captions")"
        printf '%s' "$caption_text" >"$file"
        echo "$caption_from $now $file" >>"$captions"
    fi
    caption_from=$now
    caption_text=$1
}

stop_capture() {
    say ""
    kill -INT "$capturer"
    wait "$capturer" || true
}

# sing_on_click WAV: from now on the voice waits for the count-in's first click on the
# speakers and comes in with it: sing_on_click.py reads the speakers' sound as it comes and,
# at the click, writes the voice into a stream to the microphone's sink that is already
# open, so that the voice keeps its time to the click however busy the machine is. Started
# before the take, so that no click is missed; sung_on_click waits until the voice has ended.
sing_on_click() {
    parec -d speakers.monitor --raw --format=s16le --rate=22050 --channels=1 \
        --latency-msec=10 2>/dev/null </dev/null |
        python3 "$here/sing_on_click.py" "$1" |
        pacat -d mic --raw --format=s16le --rate=22050 --channels=1 --latency-msec=10 &
    singer=$!
    pids+=("$singer")
    # Both streams open (a busy machine takes its time to start them).
    local _ streams
    for _ in $(seq 100); do
        streams=$(pactl list source-outputs; pactl list sink-inputs)
        grep -q 'application.name = "parec"' <<<"$streams" &&
            grep -q 'application.name = "pacat"' <<<"$streams" && return 0
        sleep 0.1
    done
    echo "make_videos: the voice's sound streams did not open" >&2
    return 1
}

sung_on_click() {
    wait "$singer" || true
}

# sing WAV: starts the voice in the microphone's sink; sung waits until it has ended. The
# sound server plays it from its sample cache, so that a busy machine cannot delay it.
sing() {
    pactl upload-sample "$1" voice
    pactl play-sample voice mic
    sing_end=$(awk "BEGIN { printf \"%.3f\", $(date +%s.%N) + $(soxi -D "$1") }")
}

sung() {
    sleep "$(awk "BEGIN { d = $sing_end - $(date +%s.%N); print (d > 0 ? d : 0) }")"
}

# take_late SECONDS: how much later than SECONDS the first sound of the take begins. The
# take is exported as a WAV file (File > WAV export, the file dialog's own proposal) and its
# leading silence measured.
take_late() {
    local file trimmed="$scratch/trimmed.wav" _
    xdotool key ctrl+p
    sleep 1
    windows 2 >&2
    xdotool key Return
    for _ in $(seq 100); do
        file=$(find "$HOME" -name '*.wav' | head -n 1)
        [ -n "$file" ] && sleep 1 && break
        sleep 0.1
    done
    sox "$file" "$trimmed" silence 1 0.005 1%
    awk "BEGIN { printf \"%.3f\", $(soxi -D "$file") - $(soxi -D "$trimmed") - $1 }"
}

# zoom PIXELS: Ctrl + right-button drag to the left over the practice view, which widens
# the time range shown (by a factor of 2 per 70 pixels).
zoom() {
    local x=700 y=300 step
    xdotool mousemove $x $y keydown ctrl sleep 0.2 mousedown 3
    for ((step = 1; step <= 10; step++)); do
        xdotool mousemove $((x - $1 * step / 10)) $y sleep 0.05
    done
    xdotool mouseup 3 sleep 0.1 keyup ctrl mousemove 545 830
}

# encode RAW OUT: the Windows Media file the program plays, with the captions of the
# recording in a dark box at the top of the practice view.
encode() {
    local filter="scale=$kSize:flags=lanczos" from to file
    while read -r from to file; do
        filter+=",drawtext=fontfile=$kFont:textfile=$file:enable='between(t,$from,$to)'"
        filter+=":x=(w-tw)/2:y=124:fontsize=20:fontcolor=white:box=1:boxcolor=0x20242c@0.8"
        filter+=":boxborderw=8"
    done <"$1.captions"
    mkdir -p "$(dirname "$2")"
    ffmpeg -hide_banner -loglevel error -y -i "$1" -r 10 -vf "$filter" \
        -c:v wmv2 -q:v 7 -g 50 -c:a wmav2 -b:a 48k -ar 22050 -ac 1 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 "$2"
}

# frames VIDEO NAME SECONDS...: pictures of the video at the given times.
frames() {
    local video=$1 name=$2 k=1
    shift 2
    for t in "$@"; do
        ffmpeg -hide_banner -loglevel error -y -ss "$t" -i "$video" -frames:v 1 \
            "$frames/$name-frame$k.png"
        k=$((k + 1))
    done
}

declare -A round=([de]="Bruder Jakob (Kanon)" [en]="Are You Sleeping (Round)")
# The captions, by language.
declare -A text=(
    [de.open]="quorilo: Melodien singen üben – hier mit einer Übevorlage"
    [de.record]="Aufnahme starten: ein Takt wird vorgezählt, dann singen Sie"
    [de.curve]="Ihre Tonhöhe über den Soll-Tönen: grün getroffen, rot daneben"
    [de.rating]="Die Bewertung der Aufnahme: Vollständigkeit und Sterne"
    [de.free]="Freies Üben (F2): ohne Vorlage, nur Ihre Stimme"
    [de.meter]="Tonhöhe und Bewertung (Strg+Q): die Abweichung in Cent"
    [de.sing]="Aufnahme starten und singen: die Kurve folgt Ihrer Stimme"
    [de.take]="Die ganze Aufnahme, Ton für Ton"
    [en.open]="quorilo: practise singing melodies – here with a template"
    [en.record]="Start recording: one bar is counted in, then you sing"
    [en.curve]="Your pitch over the target tones: green is on, red is off"
    [en.rating]="The rating of the take: completeness and stars"
    [en.free]="Free practising (F2): no template, just your voice"
    [en.meter]="Pitch and Rating (Ctrl+Q): how far off you are, in cents"
    [en.sing]="Start recording and sing: the curve follows your voice"
    [en.take]="The whole take, tone by tone"
)
# template_video LANG RAW: the example round opened, a take sung into it and rated; $late
# is how late the voice came in (s).
template_video() {
    local lang=$1
    session "$lang"
    program "$template"
    windows 2 # the import dialog
    sleep 1
    capture "$2"
    say "${text[$lang.open]}"
    sleep 2.5
    xdotool key Return
    sleep 1
    windows 2 # its hint
    sleep 2.5
    xdotool key Return
    sleep 1
    windows 1
    sing_on_click "$voice"
    zoom 120
    xdotool key Home key Home
    say "${text[$lang.record]}"
    sleep 1.5
    xdotool key Return
    sleep 4
    say "${text[$lang.curve]}"
    sung_on_click
    xdotool key Return
    sleep 2
    # The whole rated take.
    say "${text[$lang.rating]}"
    zoom 70
    to_start
    sleep 6
    stop_capture
    # The first tone belongs after the count-in bar (2.4 s); in the exported take the
    # curve's sound lies kExportShift later.
    late=$(take_late "$(awk "BEGIN { print 2.4 + $kExportShift }")")
    stop_all
}

# free_video LANG RAW: free practice in an empty project, with the pitch meter.
free_video() {
    local lang=$1
    session "$lang"
    program
    windows 1
    sleep 2 # the splash closes
    windows 1
    capture "$2"
    say "${text[$lang.free]}"
    sleep 2.5
    xdotool key ctrl+q
    say "${text[$lang.meter]}"
    sleep 2.5
    xdotool key Return
    say "${text[$lang.sing]}"
    sing "$scratch/free.wav"
    sung
    xdotool key Return
    sleep 1
    say "${text[$lang.take]}"
    zoom 40
    to_start
    sleep 5
    stop_capture
    stop_all
}

python3 "$here/make_voice.py" --free "$scratch/free.wav"
for lang in "${languages[@]}"; do
    template="$bin/example/$lang/${round[$lang]}.mid"
    voice="$scratch/voice-$lang.wav"
    # The import's default count-in, one bar of 4/4, before the first tone; the sixth and
    # thirteenth tones are sung off.
    python3 "$here/make_voice.py" "$template" "$voice" --beats 4 --lead="$kVoiceLead" \
        --off 5:65 --off 12:-70
    # A take whose first tone came in more than 50 ms early or late (a busy machine, a
    # click missed) is recorded again; after five takes the best one is kept.
    best=""
    for attempt in 1 2 3 4 5; do
        template_video "$lang" "$scratch/raw-$lang-1.mov"
        echo "make_videos: $lang, take $attempt: the voice came in $late s late" >&2
        if [ -z "$best" ] || awk "BEGIN { exit !($late * $late < $best * $best) }"; then
            best=$late
            mv "$scratch/raw-$lang-1.mov" "$scratch/best-$lang-1.mov"
            mv "$scratch/raw-$lang-1.mov.captions" "$scratch/best-$lang-1.mov.captions"
        fi
        awk "BEGIN { exit !($late > -0.05 && $late < 0.05) }" && break
    done
    free_video "$lang" "$scratch/raw-$lang-2.mov"

    encode "$scratch/best-$lang-1.mov" "$here/$lang/video/qrl-$lang-1-PracticingWithScore.wmv"
    encode "$scratch/raw-$lang-2.mov" "$here/$lang/video/qrl-$lang-2-FreePracticing.wmv"
    frames "$here/$lang/video/qrl-$lang-1-PracticingWithScore.wmv" "video-$lang-1" 2 12 18 30 46
    frames "$here/$lang/video/qrl-$lang-2-FreePracticing.wmv" "video-$lang-2" 2 8 20
done
ls -l "$here"/*/video/*.wmv
