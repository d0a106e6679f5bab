#!/usr/bin/env bash
# ./run.sh          install what is missing, build, start QRV (headless snapshot without a display)
# ./run.sh test     the same set-up, then every test through CTest
# ./run.sh bench    the same set-up, then every benchmark program
# ./run.sh asan     the tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# ./run.sh tsan     the test programs of threaded code under ThreadSanitizer
# ./run.sh fuzz     the fuzz targets with libFuzzer, FUZZ_SECONDS (default 60) each
set -euo pipefail
cd "$(dirname "$0")"

step() { printf '==> %s\n' "$*"; }

PACKAGES=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libpng-dev libcurl4-openssl-dev nlohmann-json3-dev libsecret-1-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev liblitehtml-dev libgumbo-dev
    qt6-image-formats-plugins fonts-noto-cjk fonts-noto-color-emoji fonts-materialdesignicons-webfont
    xvfb xauth
)

# install_packages [extra packages]
install_packages() {
    local missing=() p
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if ((${#missing[@]} == 0)); then
        step "packages: all present"
        return
    fi
    local sudo=()
    [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    step "packages: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# build PRESET [cmake options]: configure and build (only BUILD_TARGETS when set), the compiler's
# output kept in build/PRESET.log
BUILD_TARGETS=()
build() {
    local preset=$1 log=build/$1.log
    shift
    mkdir -p build
    step "configure: preset $preset"
    cmake --preset "$preset" "$@" >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
    step "build: preset $preset (log in $log)"
    cmake --build --preset "$preset" ${BUILD_TARGETS[@]+--target "${BUILD_TARGETS[@]}"} -- -j"$(nproc)" \
        >>"$log" 2>&1 || { grep -E -A5 'error|Error' "$log" | head -n 60; exit 1; }
}

mode=${1:-start}
if [[ $mode == asan ]]; then
    # Used by CI: the tests again under ASan and UBSan.
    install_packages
    build asan -DQRV_BENCH=OFF
    step "test: ctest --preset asan"
    exec ctest --preset asan
fi
if [[ $mode == tsan ]]; then
    # Used by CI: the programs whose code runs on several threads (the work pool, pages, pictures,
    # HTTP, text, the launched application and its end), so that a data race fails.
    install_packages
    BUILD_TARGETS=(test_foundation test_web test_images test_net test_ui_text test_kits test_app
        test_desktop)
    # The build runs the image generator, built with the sanitizer too.
    export TSAN_OPTIONS=suppressions=$PWD/tests/tsan.supp
    build tsan
    step "test: ctest --preset tsan"
    exec ctest --preset tsan
fi
if [[ $mode == fuzz ]]; then
    # Debian 12's default clang (14) cannot build lambdas that capture structured bindings.
    install_packages clang-16 libclang-rt-16-dev
    BUILD_TARGETS=(fuzz_targets)
    build fuzz
    export QT_QPA_PLATFORM=offscreen
    export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
    for target in build/fuzz/tests/fuzz/*_fuzz; do
        name=$(basename "$target")
        mkdir -p "build/fuzz/corpus/$name"
        step "fuzz: $name for ${FUZZ_SECONDS:-60} s (new inputs in build/fuzz/corpus/$name)"
        seeds=("tests/fuzz/corpus/$name")
        [[ ! -d build/fuzz/tests/fuzz/deep/$name ]] || seeds+=("build/fuzz/tests/fuzz/deep/$name")
        "$target" -max_total_time="${FUZZ_SECONDS:-60}" -artifact_prefix="build/fuzz/$name-" \
            "build/fuzz/corpus/$name" "${seeds[@]}"
    done
    exit 0
fi
install_packages
build release
qrv=build/release/desktop/qrv
case "$mode" in
    start)
        if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
            step "start: $qrv"
            # qrv ends at once with 2 when no display it names can be opened.
            status=0
            "$qrv" || status=$?
            ((status == 2)) || exit "$status"
        fi
        mkdir -p out
        step "start: no display to open; rendering the launch screen to out/launch.png"
        "$qrv" --headless --snapshot out/launch.png
        ;;
    test)
        step "test: ctest --preset release"
        ctest --preset release
        ;;
    bench)
        for b in build/release/bench/*_bench; do
            step "bench: $b"
            "$b"
        done
        ;;
    *)
        echo "usage: ./run.sh [test|bench|asan|tsan|fuzz]" >&2
        exit 2
        ;;
esac
