# shellcheck shell=bash
# Configures the project for Windows in build-windows/ against the cached libraries. Sourced by
# windows.sh.

configure_windows_build() {
    local dir=$windows_root/build-windows
    say "configuring the project for Windows in $dir"
    # CMake keeps the folders it found a library in: libraries built anew into other cache
    # folders need a fresh configuration, or the build would go on with the old ones.
    local stamp=$dir/windows-libraries.txt
    if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$windows_prefixes" ]; then
        say "the Windows libraries changed: configuring afresh"
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    # A cross-built Qt finds its tools (moc, rcc, uic) in the host Qt: Debian's, of the same
    # version.
    cmake -S "$windows_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
        -DINSPECTION_WINDOWS_PREFIXES="$windows_prefixes" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    mkdir -p "$dir"
    printf '%s' "$windows_prefixes" >"$stamp"
}
