#!/usr/bin/env bash
# Installs the Debian packages of one purpose, only those that are missing.
#   scripts/deps.sh build|test|bench|run|content
set -euo pipefail

build_pkgs=(cmake make g++ pkg-config qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins
            qttools5-dev qttools5-dev-tools librtmidi-dev libjack-jackd2-dev fonts-liberation2
            libfluidsynth-dev libpulse-dev fluid-soundfont-gm libzip-dev qhelpgenerator-qt5
            qttranslations5-l10n)
# llvm brings llvm-symbolizer, which the sanitizers ask to name the functions of a stack they
# print (a crash, a sanitizer report, the random-input test's hang).
test_pkgs=(clang libclang-rt-14-dev xauth locales python3 pulseaudio pulseaudio-utils jackd2
           gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
           gstreamer1.0-libav gstreamer1.0-plugins-ugly xvfb x11-utils openbox sox
           qt5-assistant poppler-utils desktop-file-utils shared-mime-info xdg-utils
           fonts-dejavu-core fonts-urw-base35 libxcb1-dev llvm)
bench_pkgs=(libbenchmark-dev libfftw3-dev sox praat aubio-tools python3 python3-aubio python3-numpy musescore3
            rubberband-cli libpulse-dev imagemagick)
# Regenerating the committed notation font, icons and tutorial videos
# (resources/font/make_varnel3.py, resources/include/icons/make_icons.py,
# resources/language/make_videos.sh, which drives the program with xdotool); the build
# itself uses the committed files. The font generator also fetches Bravura once with npm
# unless it is given the file.
content_pkgs=(python3-fontforge ffmpeg xdotool)
# Qt Assistant shows the help; xdg-mime and xdg-open find and start the PDF viewer and the
# file manager; the ugly set reads the tutorial videos' container and the
# libav plugin decodes them. (Qt's own catalogues come with the build, which puts them
# beside the program.)
run_pkgs=(pulseaudio pulseaudio-utils gstreamer1.0-plugins-base gstreamer1.0-plugins-good
          gstreamer1.0-pulseaudio gstreamer1.0-libav gstreamer1.0-plugins-ugly fluidsynth
          qt5-assistant xdg-utils)

want=("${build_pkgs[@]}")
for purpose in "$@"; do
    case "$purpose" in
        build) ;;
        test)  want+=("${test_pkgs[@]}") ;;
        bench) want+=("${bench_pkgs[@]}") ;;
        run)   want+=("${run_pkgs[@]}") ;;
        content) want+=("${content_pkgs[@]}") ;;
        *) echo "deps.sh: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${want[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
