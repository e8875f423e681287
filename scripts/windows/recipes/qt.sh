#!/usr/bin/env bash
# Qt for Windows from Debian's qtbase source: Core, Gui, Widgets, Network (kgfill's local socket;
# TLS only through Windows' own Schannel, never OpenSSL) and Test, with the windows and offscreen
# platforms and the windowsvista style. Debian's Linux Qt of the same version is the host Qt
# (moc, rcc, uic), so no host Qt is built. Arguments: SOURCE BUILD PREFIX STAGE.
set -euo pipefail
source "$(dirname "$0")/../common.sh"
source_dir=$1 build_dir=$2 prefix=$3 stage=$4

# What the programs do not use is left out; the third-party libraries are Qt's bundled ones, so
# that nothing of Linux is linked. Debian's +dfsg source lacks wintab (tablet events); without
# OpenGL there is no dynamic GL; the windows platform plugin needs Direct2D for its font database.
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_sql=OFF -DFEATURE_openssl=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_icu=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_direct2d=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
cmake --build "$build_dir" -j "$windows_jobs"
DESTDIR=$stage cmake --install "$build_dir"
