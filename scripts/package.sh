#!/usr/bin/env bash
# Makes the Debian package qinglan-inspection_<version>_<arch>.deb and checks it with lintian.
#
#   scripts/package.sh                      Release build in build-package/ (with the distribution's
#                                           hardening, as every build), package there
#   scripts/package.sh --build-dir DIR      package what the configured build DIR holds, as it is
#                                           built (the binaries are stripped in the package)
#   --output DIR                            where the .deb is written (default: the build dir)
#
# Prints the path of the package on the last line. Exit code 0 when the package was made and
# lintian reports no error; lintian's warnings are shown but do not fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=""
output=""
while [ $# -gt 0 ]; do
    case "$1" in
        --build-dir) build=${2:?--build-dir needs a directory}; shift 2 ;;
        --output) output=${2:?--output needs a directory}; shift 2 ;;
        *) echo "usage: scripts/package.sh [--build-dir DIR] [--output DIR]" >&2; exit 1 ;;
    esac
done

if [ -z "$build" ]; then
    "$root/scripts/packages.sh"
    build="$root/build-package"
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
[ -f "$build/CPackConfig.cmake" ] || { echo "package: $build is not a configured build" >&2; exit 1; }
output=${output:-$build}
mkdir -p "$output"
build=$(cd "$build" && pwd)
output=$(cd "$output" && pwd)

cmake --build "$build" --target package_contents
# CPack stages below the output folder; only the .deb is kept there.
log=$(cd "$build" && cpack --config "$build/CPackConfig.cmake" -B "$output")
rm -rf "$output/_CPack_Packages"
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$log")
[ -f "$deb" ] || { echo "package: CPack made no package:" >&2; echo "$log" >&2; exit 1; }

lintian --fail-on error "$deb" >&2
echo "$deb"
