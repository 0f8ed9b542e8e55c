# Sourced by the sound benchmarks' scripts (ROOT set): a scratch folder with a private HOME
# and runtime folder, offscreen Qt, and the private PulseAudio test server
# (scripts/test-servers/pulseaudio.sh) in that folder. On exit the server is stopped by its
# PID and the folder removed. $1 names the folder (/tmp/quorilo-$1.XXXXXX).
scratch=$(mktemp -d "/tmp/quorilo-$1.XXXXXX")
cleanup_steps=()
cleanup() {
    local step
    for step in "${cleanup_steps[@]}"; do eval "$step" || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -p "$scratch"/{home,runtime}
chmod 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch"
export QT_QPA_PLATFORM=offscreen
source "$ROOT/scripts/test-servers/pulseaudio.sh"
