#!/usr/bin/env bash
# Google Benchmark for Windows from Debian's source, as a static library like Debian's own.
# Arguments: SOURCE BUILD PREFIX STAGE.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source_dir=$1 build_dir=$2 prefix=$3 stage=$4
# Without git the library's version comes from the command line, as Debian's build gives it.
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="${version%-*}" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF
cmake --build "$build_dir" -j "$windows_jobs"
DESTDIR=$stage cmake --install "$build_dir"
