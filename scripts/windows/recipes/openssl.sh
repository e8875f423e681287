#!/usr/bin/env bash
# OpenSSL 3 for Windows from Debian's source: libcrypto and libssl as DLLs, for SQLCipher's
# cipher and the record engine's key derivation. Arguments: SOURCE BUILD PREFIX STAGE.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source_dir=$1 build_dir=$2 prefix=$3 stage=$4

cd "$build_dir"
"$source_dir/Configure" mingw64 shared no-tests --cross-compile-prefix="$mingw_triplet-" \
    CC=gcc-posix --prefix="$prefix" --libdir=lib
make -j "$windows_jobs"
make install_sw DESTDIR="$stage"
