#!/usr/bin/env bash
# GoogleTest and GoogleMock for Windows from the source Debian installs, as static libraries
# like Debian's own. Arguments: SOURCE BUILD PREFIX STAGE.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source_dir=$1 build_dir=$2 prefix=$3 stage=$4

cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
cmake --build "$build_dir" -j "$windows_jobs"
DESTDIR=$stage cmake --install "$build_dir"
