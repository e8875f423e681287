#!/usr/bin/env bash
# Sets up and builds, lays out the program directory build/programs/PROGRAM/ and starts PROGRAM.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
    kgfill) layout=(基础库.edb:50) ;;
    kgsummary) layout=(基础库.edb:50 统计库.edb:50) ;;
    pssummary) layout=(基础库.edb:20 统计库.edb:20) ;;
    *)
        echo "usage: scripts/run.sh kgfill|kgsummary|pssummary" >&2
        exit 1
        ;;
esac
"$root/scripts/setup.sh"

dir="$root/build/programs/$program"
mkdir -p "$dir/数据" "$dir/历年数据"
# The executable is refreshed on every run; record files and folders are made only when missing,
# so what was typed in an earlier run stays.
cp -f "$root/build/$program/$program" "$dir/$program"
# The bureau's command-line tool works on a bureau program's directory, its default one being
# the directory it is started in.
case "$program" in
    kgsummary | pssummary) cp -f "$root/build/tools/bureautool/bureautool" "$dir/bureautool" ;;
esac
for entry in "${layout[@]}"; do
    file=${entry%%:*}
    fields=${entry##*:}
    if [ ! -e "$dir/$file" ]; then
        "$root/build/tools/recordtool/recordtool" --settings "$dir" create --fields "$fields" "$dir/$file"
    fi
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "run: $dir is laid out; there is no display to show the window on."
    echo "run: start it under a virtual display with: xvfb-run -a $dir/$program"
    exit 0
fi
cd "$dir"
exec "./$program"
