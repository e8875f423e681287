#!/usr/bin/env bash
# SQLCipher 3.4.1 for Windows from Debian's source, against the OpenSSL built for Windows
# (WINDOWS_PREFIX_OPENSSL), with Debian's own options, so that the record files are the same
# on both systems. Arguments: SOURCE BUILD PREFIX STAGE.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source_dir=$1 build_dir=$2 prefix=$3 stage=$4
openssl=$WINDOWS_PREFIX_OPENSSL

# Debian's CFLAGS (its debian/rules), without the Linux hardening flags the PE toolchain lacks.
cflags=(
    -O2 -fno-strict-aliasing
    -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_COLUMN_METADATA
    -DSQLITE_ENABLE_FTS3 -DSQLITE_ENABLE_RTREE=1 -DSQLITE_SOUNDEX=1
    -DSQLITE_ENABLE_UNLOCK_NOTIFY
    -DSQLITE_OMIT_LOOKASIDE=1
    -DSQLITE_ENABLE_UPDATE_DELETE_LIMIT=1
    -DSQLITE_MAX_SCHEMA_RETRY=25
    -DSQLITE_HAS_CODEC
    -I"$openssl/include"
)
cd "$build_dir"
# Told that the target's programs end in .exe, configure picks SQLite's Windows layer rather than
# its Unix one; the helper programs run during the build are the build machine's (BEXE empty).
config_TARGET_EXEEXT=.exe "$source_dir/configure" \
    --host="$mingw_triplet" --build="$(dpkg-architecture -qDEB_BUILD_GNU_TYPE)" \
    --prefix="$prefix" --enable-shared --disable-static \
    --enable-threadsafe --enable-load-extension --enable-tempstore --disable-tcl \
    --disable-readline --disable-editline \
    CC="$mingw_triplet-gcc-posix" CFLAGS="${cflags[*]}" LDFLAGS="-L$openssl/lib" LIBS=-lcrypto
make -j "$windows_jobs" BEXE=
make install BEXE= DESTDIR="$stage"
rm -f "$stage$prefix"/lib/*.la
