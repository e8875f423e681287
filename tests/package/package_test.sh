#!/usr/bin/env bash
# The Debian package as a user gets it: made from this build and checked by lintian, unpacked
# into a scratch root, each program started there from its launcher with a scratch home, on the
# X display this test runs on (xvfb-run).
#   package_test.sh SOURCE_DIR BUILD_DIR VERSION
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=xcb
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

deb=$("$source_dir/scripts/package.sh" --build-dir "$build_dir" --output "$scratch/out" | tail -n 1)

# The control data: names, version, the Debian names of what the programs load, and no
# maintainer scripts, so installing, upgrading and removing never touch the users' folders.
[ "$(dpkg-deb -f "$deb" Package)" = qinglan-inspection ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
depends=$(dpkg-deb -f "$deb" Depends)
for dependency in libqt6widgets6 libqt6gui6 libqt6core6 libsqlcipher0 qt6-qpa-plugins \
    qt6-translations-l10n fonts-wqy-zenhei; do
    grep -qE "(^|[ ,|])$dependency([ ,(]|$)" <<<"$depends" || fail "Depends lacks $dependency: $depends"
done
control_files=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[ "$control_files" = "./control ./md5sums " ] || fail "control files: $control_files"

root=$scratch/root
dpkg-deb -x "$deb" "$root"
doc=$root/usr/share/doc/qinglan-inspection
expected_files=(
    usr/lib/qinglan-inspection/kgfill usr/lib/qinglan-inspection/kgsummary
    usr/lib/qinglan-inspection/pssummary usr/bin/kgfill usr/bin/kgsummary usr/bin/pssummary
    usr/bin/recordtool usr/share/doc/qinglan-inspection/copyright
    usr/share/doc/qinglan-inspection/install.md usr/share/doc/qinglan-inspection/kgfill-guide.md
    usr/share/doc/qinglan-inspection/kgsummary-guide.md
    usr/share/doc/qinglan-inspection/pssummary-guide.md usr/share/man/man1/kgfill.1.gz
    usr/share/man/man1/kgsummary.1.gz usr/share/man/man1/pssummary.1.gz
    usr/share/man/man1/recordtool.1.gz
)
if [ -x "$build_dir/tools/bureautool/bureautool" ]; then
    expected_files+=(usr/bin/bureautool usr/share/man/man1/bureautool.1.gz
        usr/share/doc/qinglan-inspection/bureautool.md)
fi
for file in "${expected_files[@]}"; do
    [ -f "$root/$file" ] || fail "missing /$file"
done
[ "$(zcat "$doc/changelog.gz" | head -n 1 | cut -d' ' -f1-2)" = "qinglan-inspection ($version)" ] ||
    fail "the changelog's newest entry is not $version"

# One menu entry and one icon in every size per program.
entries=(
    "kgfill|幼儿园年检填报"
    "kgsummary|幼儿园年检汇总"
    "pssummary|学前班年检汇总"
)
for entry in "${entries[@]}"; do
    program=${entry%%|*}
    desktop=$root/usr/share/applications/qinglan-$program.desktop
    for line in "Name=${entry#*|}" "Exec=$program" "Icon=qinglan-$program" \
        "Categories=Education;Office;"; do
        grep -qxF "$line" "$desktop" || fail "$desktop lacks $line"
    done
    grep -q '^Comment=..' "$desktop" || fail "$desktop has no comment"
    [ -f "$root/usr/share/icons/hicolor/scalable/apps/qinglan-$program.svg" ] || fail "no SVG icon"
    for size in 16 24 32 48 64 128 256; do
        png=$root/usr/share/icons/hicolor/${size}x$size/apps/qinglan-$program.png
        file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
    done
done

# The titles of the top-level windows on the display.
window_titles() {
    xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | while read -r id; do
        LC_ALL=C.UTF-8 xprop -id "$id" _NET_WM_NAME 2>/dev/null |
            sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'
    done
}

# Starts a launcher of the unpacked package with the scratch home, waits until the program shows a
# window with the title, then ends it. Extra arguments go to the launcher.
start_until_window() {
    local launcher=$1 title=$2
    shift 2
    HOME=$home "$launcher" "$@" >"$scratch/out.txt" 2>"$scratch/err.txt" &
    local pid=$! seen=""
    # A bound on waiting for the window, not a measure of speed.
    for _ in $(seq 1200); do
        kill -0 "$pid" 2>/dev/null || break
        seen=$(window_titles)
        if grep -qxF -- "$title" <<<"$seen"; then
            kill "$pid"
            wait "$pid" || true
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    echo "windows seen: ${seen:-none}; standard error: $(cat "$scratch/err.txt")" >&2
    return 1
}

caption() { printf '青岚市教育局%s%*s技术支持：青岚市教育局信息中心' "$1" "$2" ""; }
programs=(
    "kgfill|$(caption 幼儿园年检填报汇总系统Ver1.0 9)|50|基础库.edb"
    "kgsummary|$(caption 幼儿园年检汇总系统Ver2.0 10)|50|基础库.edb 统计库.edb"
    "pssummary|$(caption 学前班年检汇总系统Ver2.0 13)|20|基础库.edb 统计库.edb"
)
recordtool=$root/usr/bin/recordtool
home=$scratch/home
mkdir -p "$home"
for entry in "${programs[@]}"; do
    IFS='|' read -r program title fields files <<<"$entry"
    dir=$home/青岚年检/$program

    # First start: the folder is laid out with empty record files of the program's layout.
    start_until_window "$root/usr/bin/$program" "$title" || fail "$program: no window titled $title"
    for folder in 数据 历年数据; do
        [ -d "$dir/$folder" ] || fail "$program: no $folder"
    done
    for file in $files; do
        "$recordtool" --settings "$dir" check "$dir/$file" >"$scratch/check.txt" 2>&1 || true
        { grep -q "^layout: $fields fields" "$scratch/check.txt" &&
            grep -qx "records: 0" "$scratch/check.txt"; } ||
            fail "$program: $file: $(cat "$scratch/check.txt")"
    done

    # A record saved between the starts, and a folder left half laid out: the second start
    # completes the folder and keeps the record.
    header=$(seq -s, -f 'm%g' 1 "$fields")
    row=$(seq -s, -f "$program-%g" 1 "$fields")
    printf '%s\r\n%s\r\n' "$header" "$row" |
        "$recordtool" --settings "$dir" load "$dir/基础库.edb" >/dev/null || fail "$program: load"
    rmdir "$dir/数据"
    [ "$files" = 基础库.edb ] || rm "$dir/统计库.edb"
    start_until_window "$root/usr/bin/$program" "$title" || fail "$program: no window at the second start"
    [ -d "$dir/数据" ] || fail "$program: 数据 not made again"
    [ -f "$dir/统计库.edb" ] || [ "$files" = 基础库.edb ] || fail "$program: 统计库.edb not made again"
    dump=$("$recordtool" --settings "$dir" dump "$dir/基础库.edb" | tr -d '\r')
    [ "$dump" = "$header"$'\n'"$row" ] || fail "$program: the saved record is gone: $dump"
done

# Started through a link to its launcher with a folder of the user's choice: the folder wins over
# the per-user one and is laid out; nothing is made in the home.
mkdir -p "$scratch/bin" "$scratch/shared folder" "$scratch/other home"
ln -s "$root/usr/bin/kgfill" "$scratch/bin/kgfill"
home=$scratch/other\ home
start_until_window "$scratch/bin/kgfill" "$(caption 幼儿园年检填报汇总系统Ver1.0 9)" \
    --dir "$scratch/shared folder" || fail "kgfill --dir through a link: no window"
for part in 基础库.edb 数据 历年数据; do
    [ -e "$scratch/shared folder/$part" ] || fail "kgfill --dir: no $part"
done
[ -z "$(ls -A "$home")" ] || fail "kgfill --dir made $(ls -A "$home") in the home"

# A folder that cannot be used is named in a message box and on standard error.
touch "$scratch/a-file"
start_until_window "$root/usr/bin/kgfill" 程序目录 --dir "$scratch/no such folder" ||
    fail "no box for a missing folder"
grep -qF '程序目录“'"$scratch/no such folder"'”不存在' "$scratch/err.txt" ||
    fail "missing folder: $(cat "$scratch/err.txt")"
home=$scratch/a-file
start_until_window "$root/usr/bin/kgsummary" 程序目录 ||
    fail "no box for a home where nothing can be made"
grep -qF '不能在主文件夹“'"$scratch/a-file"'”中建立程序目录' "$scratch/err.txt" ||
    fail "home: $(cat "$scratch/err.txt")"

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "package test passed: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
