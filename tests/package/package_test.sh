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
# lintian, pedantic too, has nothing to say of the hardening, the binaries' sections, the manual
# pages or the menu entries.
lintian --pedantic --display-info "$deb" >"$scratch/lintian.txt" 2>&1 || true
if grep -E 'hardening-|unneeded-section|manpage|groff|desktop-|mime' "$scratch/lintian.txt" >&2; then
    fail "lintian"
fi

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

# An icon in every size: the SVG and the PNGs rendered from it.
icon_in_every_size() {
    local context=$1 name=$2
    [ -f "$root/usr/share/icons/hicolor/scalable/$context/$name.svg" ] || fail "no SVG icon $name"
    for size in 16 24 32 48 64 128 256; do
        png=$root/usr/share/icons/hicolor/${size}x$size/$context/$name.png
        file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png: $(file -b "$png")"
    done
}

# One valid menu entry per program, in one main category, tied to its windows by their class,
# and its icon; no entry opens the record files.
entries=(
    "kgfill|幼儿园年检填报"
    "kgsummary|幼儿园年检汇总"
    "pssummary|学前班年检汇总"
)
for entry in "${entries[@]}"; do
    program=${entry%%|*}
    desktop=$root/usr/share/applications/qinglan-$program.desktop
    for line in "Name=${entry#*|}" "Exec=$program" "Icon=qinglan-$program" \
        "Categories=Education;" "StartupWMClass=qinglan-$program"; do
        grep -qxF "$line" "$desktop" || fail "$desktop lacks $line"
    done
    grep -q '^Comment=..' "$desktop" || fail "$desktop has no comment"
    for key in 'Name' 'GenericName' 'Comment'; do
        grep -qE "^$key\[en\]=[A-Z][ -~]+$" "$desktop" || fail "$desktop: no English $key"
    done
    [ "$(sed -n 's/^GenericName=//p' "$desktop")" != "${entry#*|}" ] ||
        fail "$desktop: GenericName repeats Name"
    ! grep -q '^MimeType=' "$desktop" || fail "$desktop opens a file type"
    validation=$(desktop-file-validate "$desktop" 2>&1) || fail "$desktop: $validation"
    [ -z "$validation" ] || fail "$desktop: $validation"
    icon_in_every_size apps "qinglan-$program"
done

# The record files' type, known to the desktop by its name ending, with its icon and comments.
mime=$root/usr/share/mime/packages/qinglan-inspection.xml
mkdir -p "$scratch/mime/packages"
cp "$mime" "$scratch/mime/packages/" || fail "no file type"
update-mime-database "$scratch/mime" 2>"$scratch/mime.txt" || fail "file type: $(cat "$scratch/mime.txt")"
grep -qE '^[0-9]+:application/x-qinglan-record:\*\.edb$' "$scratch/mime/globs2" ||
    fail "*.edb is not application/x-qinglan-record"
type_file=$scratch/mime/application/x-qinglan-record.xml
grep -qF '<comment>Qinglan' "$type_file" || fail "file type: no English comment"
grep -qF '<comment xml:lang="zh_CN">青岚年检数据文件</comment>' "$type_file" ||
    fail "file type: no Chinese comment"
icon_in_every_size mimetypes application-x-qinglan-record

# The manual pages: UTF-8, with the sections a reader looks for, read by man without a warning;
# the Chinese of a page made from a Chinese help is there as Chinese.
tools=(recordtool)
[ ! -f "$root/usr/bin/bureautool" ] || tools+=(bureautool)
for page in kgfill kgsummary pssummary "${tools[@]}"; do
    man_file=$root/usr/share/man/man1/$page.1.gz
    zcat "$man_file" | iconv -f UTF-8 -t UTF-8 >/dev/null || fail "$page.1 is not UTF-8"
    shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_file" 2>"$scratch/man.txt")
    [ ! -s "$scratch/man.txt" ] || fail "$page.1: $(cat "$scratch/man.txt")"
    for heading in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS'; do
        grep -qx "$heading" <<<"$shown" || fail "$page.1 has no $heading"
    done
    grep -q -- '--version' <<<"$shown" || fail "$page.1 does not name --version"
    ! grep -qF '??' <<<"$shown" || fail "$page.1 has question marks for characters"
done
if [ -f "$root/usr/bin/bureautool" ]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/bureautool.1.gz" |
        grep -q '教育局工作人员的命令行工具' || fail "bureautool.1 lost its Chinese"
fi

# Built with the distribution's hardening and stripped as Debian strips. The programs call a
# checked function (lintian judges the fortification of the tools, whose calls need none).
programs_dir=usr/lib/qinglan-inspection
for binary in $programs_dir/kgfill $programs_dir/kgsummary $programs_dir/pssummary \
    "${tools[@]/#/usr/bin/}"; do
    elf=$root/$binary
    headers=$(readelf -lW -dW -SW "$elf")
    symbols=$(readelf -sW --dyn-syms "$elf")
    grep -q GNU_RELRO <<<"$headers" || fail "$binary: no relro"
    grep -qE 'BIND_NOW|FLAGS.*\bNOW\b' <<<"$headers" || fail "$binary: no bind-now"
    grep -q __stack_chk_fail <<<"$symbols" || fail "$binary: no stack protector"
    [ "${binary%/*}" != $programs_dir ] || grep -qE '__[a-z]+_chk@' <<<"$symbols" ||
        fail "$binary: not fortified"
    ! grep -qE '\] \.comment |\] \.note ' <<<"$headers" || fail "$binary: .comment left in"
done

# Every executable tells the package's version; the programs answer --help and a wrong option
# before a window opens (no display is needed for it).
for program in kgfill kgsummary pssummary; do
    executable=$root/usr/lib/qinglan-inspection/$program
    [ "$(DISPLAY= "$executable" --version)" = "$program (qinglan-inspection) $version" ] ||
        fail "$program --version"
    help=$(DISPLAY= "$root/usr/bin/$program" --help) || fail "$program --help"
    for option in --dir --per-user 用法; do
        grep -qF -- "$option" <<<"$help" || fail "$program --help lacks $option"
    done
    status=0
    DISPLAY= timeout 60 "$root/usr/bin/$program" --bogus >/dev/null 2>"$scratch/err.txt" || status=$?
    [ "$status" -eq 2 ] && grep -qF -- '未知的选项 --bogus' "$scratch/err.txt" ||
        fail "$program --bogus: exit $status, $(cat "$scratch/err.txt")"
done
for tool in "${tools[@]}"; do
    [ "$("$root/usr/bin/$tool" --version)" = "$tool (qinglan-inspection) $version" ] ||
        fail "$tool --version"
done

# The ids of the top-level windows on the display with the title.
windows_titled() {
    xwininfo -root -children | awk '$1 ~ /^0x/ { print $1 }' | while read -r id; do
        [ "$(LC_ALL=C.UTF-8 xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = \
            "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] && echo "$id"
    done
}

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
            window_class=$(windows_titled "$title" | head -n 1 | xargs -r xprop WM_CLASS _NET_WM_ICON -id)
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
    grep -qF "WM_CLASS(STRING) = \"$program\", \"qinglan-$program\"" <<<"$window_class" ||
        fail "$program: window class $window_class"
    grep -q '^_NET_WM_ICON(CARDINAL) = ' <<<"$window_class" || fail "$program: the window has no icon"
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
    loaded=$(printf '%s\r\n%s\r\n' "$header" "$row" |
        "$recordtool" --settings "$dir" load "$dir/基础库.edb") || fail "$program: load"
    [ "$loaded" = "$dir/基础库.edb: 1 record loaded, 1 in all" ] || fail "recordtool: $loaded"
    rmdir "$dir/数据"
    [ "$files" = 基础库.edb ] || rm "$dir/统计库.edb"
    start_until_window "$root/usr/bin/$program" "$title" || fail "$program: no window at the second start"
    [ -d "$dir/数据" ] || fail "$program: 数据 not made again"
    [ -f "$dir/统计库.edb" ] || [ "$files" = 基础库.edb ] || fail "$program: 统计库.edb not made again"
    dump=$("$recordtool" --settings "$dir" dump "$dir/基础库.edb" | tr -d '\r')
    [ "$dump" = "$header"$'\n'"$row" ] || fail "$program: the saved record is gone: $dump"
done

# The installed tools, given no folder, take the user's own one when it is the only one that fits
# and say which; with several they change nothing and name them. Every program has laid out its
# folder in this home by now.
folders=$home/青岚年检
in_scratch() { (cd "$scratch" && HOME=$home "$@") >"$scratch/out.txt" 2>"$scratch/err.txt"; }
status=0
in_scratch "$recordtool" rekey-dir </dev/null || status=$?
[ "$status" -eq 1 ] && grep -qF "$folders/kgfill, $folders/kgsummary and $folders/pssummary" "$scratch/err.txt" ||
    fail "recordtool rekey-dir with three folders: exit $status, $(cat "$scratch/err.txt")"
if [ -f "$root/usr/bin/bureautool" ]; then
    status=0
    in_scratch "$root/usr/bin/bureautool" history || status=$?
    [ "$status" -eq 1 ] && grep -qF "$folders/kgsummary、$folders/pssummary" "$scratch/err.txt" ||
        fail "bureautool with both bureau folders: exit $status, $(cat "$scratch/err.txt")"
    mv "$folders/pssummary/基础库.edb" "$scratch/pssummary-summary.edb"
    in_scratch "$root/usr/bin/bureautool" history ||
        fail "bureautool with one bureau folder: $(cat "$scratch/err.txt")"
    grep -qF "bureautool: 在程序目录 $folders/kgsummary 上工作" "$scratch/err.txt" &&
        grep -qF '尚无年检记录。' "$scratch/out.txt" ||
        fail "bureautool with one bureau folder: $(cat "$scratch/err.txt" "$scratch/out.txt")"
    mv "$scratch/pssummary-summary.edb" "$folders/pssummary/基础库.edb"
fi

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
