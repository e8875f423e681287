#!/usr/bin/env bash
# The Windows edition, cross-built here with MinGW-w64 and run under Wine.
#   scripts/windows.sh libraries   install the packages, build the Windows libraries (cached)
#   scripts/windows.sh check-libs  the same, then a Qt window and an encrypted record file round
#                                  trip built against them and run under Wine
#   scripts/windows.sh configure   the same as libraries, then configure build-windows/
#   scripts/windows.sh test        configure, build, run every test program under Wine, then
#                                  compare what the Windows and the Linux build (build/) write
#   scripts/windows.sh package     test, then the setup program, tried in a new Wine prefix
#   scripts/windows.sh bench [ARGS]        configure, build and run the benchmarks under Wine
#   scripts/windows.sh bench-ratio [ARGS]  the same, with the Linux build's (build/) run first,
#                                  then each benchmark's time on both and their ratio
# ARGS go to every benchmark program (e.g. --benchmark_filter=derive, --benchmark_repetitions=3).
# The libraries are cached in $INSPECTION_WINDOWS_CACHE (by default
# ${XDG_CACHE_HOME:-~/.cache}/qinglan-inspection/windows); INSPECTION_WINDOWS_JOBS caps the
# parallel jobs (by default every core).
set -euo pipefail
source "$(dirname "$0")/windows/common.sh"
source "$windows_scripts/libraries.sh"
source "$windows_scripts/wine.sh"
source "$windows_scripts/check-libs.sh"
source "$windows_scripts/configure.sh"
source "$windows_scripts/setup.sh"
source "$windows_scripts/same-format.sh"
source "$windows_scripts/try-setup.sh"
source "$windows_scripts/bench.sh"

stage=${1:-test}
shift || true
case $stage in
libraries | check-libs | configure | test | package | bench | bench-ratio) ;;
*)
    echo "usage: $0 [libraries|check-libs|configure|test|package|bench|bench-ratio]" >&2
    exit 2
    ;;
esac

"$windows_scripts/packages.sh"
build_windows_libraries
case $stage in
check-libs) check_windows_libraries ;;
configure | test | package | bench | bench-ratio) configure_windows_build ;;
esac
case $stage in
test | package)
    use_wine_prefix "$windows_root/build-windows/wine"
    cmake --build "$windows_root/build-windows" -j "$windows_jobs"
    ctest --test-dir "$windows_root/build-windows" --output-on-failure
    check_same_format
    ;;
esac
case $stage in
bench) run_windows_benchmarks "$@" ;;
bench-ratio) compare_benchmarks "$@" ;;
esac
if [ "$stage" = package ]; then
    build_setup_program
    try_setup_program
fi
