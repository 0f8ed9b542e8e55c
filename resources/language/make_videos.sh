#!/usr/bin/env bash
# Makes the two tutorial videos of each help language (language/<code>/video/*.wmv): the
# screenshot tests photograph the program as it is built under a virtual X server with a
# window manager; each picture becomes a slide of 872 x 680 pixels with a caption, and
# ffmpeg encodes the slides as a Windows Media slideshow (WMV 8 picture, silent WMA sound)
# that stays small and comes out the same from the same pictures.
#   resources/language/make_videos.sh [build folder]   (default: build-test)
# The build folder must be configured with the tests (QUORILO_TESTS=ON). Look at the new
# videos before committing them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build-test}" && pwd)
"$root/scripts/deps.sh" build test content

shots=(tst_screenshot tst_commandscreenshot tst_coursescreenshot tst_practicescreenshot)
cmake --build "$build" -j4 --target "${shots[@]}" quorilo_module_files

scratch=$(mktemp -d /tmp/quorilo-videos.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch"/{home,config,data,cache,runtime}
chmod 700 "$scratch/runtime"
for shot in "${shots[@]}"; do
    HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
    XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch" \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        "$build/tests/$shot" >/dev/null
done
pictures="$build/test-output"
font=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf

# slide OUT PICTURE CAPTION: the picture fitted into 872 x 600 on a dark ground, the
# caption in the 80 pixels below it.
slide() {
    convert -size 872x680 xc:'#20242c' \
        \( "$2" -resize '856x592>' \) -gravity north -geometry +0+4 -composite \
        -font "$font" -pointsize 26 -fill white -gravity south -annotate +0+24 "$3" \
        -strip "$1"
}

# video OUT PICTURE CAPTION...: four seconds per slide, five pictures a second, a full
# picture every four seconds.
video() {
    local out=$1; shift
    local dir; dir=$(mktemp -d "$scratch/slides.XXXXXX")
    local i=0
    while [ $# -gt 0 ]; do
        slide "$dir/$(printf '%02d' $i).png" "$1" "$2"
        shift 2
        i=$((i + 1))
    done
    mkdir -p "$(dirname "$out")"
    ffmpeg -hide_banner -loglevel error -y -framerate 1/4 -i "$dir/%02d.png" \
        -f lavfi -i anullsrc=r=22050:cl=mono -shortest -r 5 \
        -c:v wmv2 -b:v 150k -g 20 -c:a wmav2 -b:a 32k \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact -map_metadata -1 "$out"
}

p=$pictures
video "$here/de/video/qrl-de-1-PracticingWithScore.wmv" \
    "$p/practice-view.png" "Üben mit Vorlage: quorilo singt mit Ihnen nach Noten" \
    "$p/commands-menu-1-Datei.png" "Datei: eine Übevorlage (varnel- oder Midi-Datei) öffnen" \
    "$p/commands-menu-2-Modus.png" "Modus: Üben mit Vorlage (F3)" \
    "$p/commands-window.png" "Aufnahme starten, singen, Bewertung ablesen" \
    "$p/quorilo-course.png" "Oder üben Sie mit dem Blatt-Sing-Kurs"
video "$here/de/video/qrl-de-2-FreePracticing.wmv" \
    "$p/quorilo-main.png" "Freies Üben: ohne Vorlage, nur Ihre Stimme" \
    "$p/commands-menu-2-Modus.png" "Modus: Freies Üben (F2)" \
    "$p/commands-toolbars.png" "Aufnahme starten und singen" \
    "$p/commands-menu-4-Ansicht.png" "Ansicht: Tonhöhe, Lupe und Obertöne einblenden" \
    "$p/commands-menu-5-Extras.png" "Extras: Stimmung und Sound-Einrichtung"
video "$here/en/video/qrl-en-1-PracticingWithScore.wmv" \
    "$p/practice-view.png" "Practising with a score: quorilo sings along" \
    "$p/commands-menu-1-Datei.png" "File: open a template (varnel or MIDI file)" \
    "$p/commands-menu-2-Modus.png" "Mode: practising with a score (F3)" \
    "$p/commands-window.png" "Start recording, sing, read the rating" \
    "$p/quorilo-course.png" "Or practise with the sight-singing course"
video "$here/en/video/qrl-en-2-FreePracticing.wmv" \
    "$p/quorilo-main.png" "Free practising: no template, just your voice" \
    "$p/commands-menu-2-Modus.png" "Mode: free practising (F2)" \
    "$p/commands-toolbars.png" "Start recording and sing" \
    "$p/commands-menu-4-Ansicht.png" "View: pitch, magnifier and overtones" \
    "$p/commands-menu-5-Extras.png" "Extras: tuning and sound set-up"
ls -l "$here"/*/video/*.wmv
