# shellcheck shell=bash
# Configures the project for Windows in build-windows/ against the cached libraries. Sourced by
# windows.sh.

configure_windows_build() {
    local dir=$windows_root/build-windows
    say "configuring the project for Windows in $dir"
    # A cross-built Qt finds its tools (moc, rcc, uic) in the host Qt: Debian's, of the same
    # version.
    cmake -S "$windows_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
        -DINSPECTION_WINDOWS_PREFIXES="$windows_prefixes" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
}
