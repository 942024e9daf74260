#!/usr/bin/env bash
# dravel.sh: set up, build, test and run the console.
#   ./dravel.sh test   install what is missing, build with ASan/UBSan, run every test
#   ./dravel.sh run    install what is missing, build Release, start the engine host and the
#                      console on a working copy of demo/
#   ./dravel.sh bench  build Release and run the programs of bench/
#   ./dravel.sh fuzz   build the libFuzzer targets with clang and run each for a while
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config ccache
          qt6-base-dev qt6-multimedia-dev libproj-dev proj-data libdxflib-dev libglib2.0-dev
          libgtest-dev libgmock-dev xvfb xauth)
BENCH_PACKAGES=(libbenchmark-dev)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# ccache hits survive a fresh clone in another folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1

jobs() { nproc 2>/dev/null || echo 2; }

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(jobs)"
}

case "${1:-}" in
test)
    install_missing "${PACKAGES[@]}"
    build asan
    ctest --preset asan -j "$(jobs)"
    ;;
run)
    install_missing "${PACKAGES[@]}"
    build release
    exe=build/release/bin/dravel
    engine=build/release/bin/vornd
    if [ ! -x "$exe" ] || [ ! -x "$engine" ]; then
        echo "The console or the engine host is not built yet." >&2
        exit 1
    fi
    shift
    # The demo runs on a working copy in the build tree, made once and kept so
    # that the operator's changes persist; the repository's demo/ is never written.
    work="$PWD/build/release/demo"
    if [ ! -d "$work" ]; then
        rm -rf "$work.new"
        mkdir -p "$work.new"
        cp -R demo/. "$work.new/"
        # Open straight on the demo project, the primary vessel steered by the
        # simulator (the engine's port 0): the console's own settings name both.
        printf 'projects_directory=%s\ncurrent_project=Demo\nprimary_vessel_name=Primary Vessel\nvessel_primary_vessel_input_device_id=0\n' \
            "$work/data/Dravel/projects/" \
            > "$work.new/data/Dravel/Dravel.ini"
        # The project's drawing, named by its full path as the console keeps it.
        printf 'layer_0_path=%s\nlayer_0_visible=true\nlayer_0_distance_units=m\n' \
            "$work/data/Dravel/projects/Demo/platform.dxf" \
            > "$work.new/data/Dravel/projects/Demo/layers.ini"
        build/release/bin/dravel-make-sounds "$work.new/data/Dravel/sounds" >/dev/null
        mv "$work.new" "$work"
        echo "Demo working copy made in $work"
    fi
    export XDG_DATA_HOME="$work/data"
    "$engine" "$work/engine/engine.cnf" &
    engine_pid=$!
    trap 'kill "$engine_pid" 2>/dev/null; wait "$engine_pid" 2>/dev/null' EXIT
    # A machine without a display still gets a working console, on a virtual screen.
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
        echo "No display found: starting the console on a virtual X screen (xvfb-run)."
        xvfb-run -a "$exe" "$@"
    else
        "$exe" "$@"
    fi
    ;;
bench)
    install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    build bench
    shopt -s nullglob
    for b in build/bench/bench/*; do
        [ -f "$b" ] && [ -x "$b" ] && { echo "== $(basename "$b")"; "$b"; }
    done
    ;;
fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    build fuzz
    seconds="${FUZZ_SECONDS:-60}"
    shopt -s nullglob
    for f in build/fuzz/fuzz/*; do
        [ -f "$f" ] && [ -x "$f" ] || continue
        echo "== $(basename "$f") for ${seconds}s"
        corpus="build/fuzz/corpus/$(basename "$f")"
        mkdir -p "$corpus"
        ASAN_OPTIONS=detect_leaks=1 "$f" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
    done
    ;;
*)
    sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
