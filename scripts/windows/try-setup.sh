# shellcheck shell=bash
# Tries the setup program as a Windows user would, under Wine: installed silently into a new Wine
# prefix, each program started as its start-menu entry starts it, in a Wine desktop in Xvfb
# (screenshots in build-windows/setup/screens/), then uninstalled silently, the user's folders
# kept. Before it is uninstalled, kgfill and kgsummary do a season's work (try-at-work.sh).
# Sourced by windows.sh after wine.sh, setup.sh and same-format.sh.

source "$windows_scripts/try-at-work.sh"

setup_failures=0

setup_check() {
    local label=$1
    shift
    if "$@"; then
        say "  ok: $label"
    else
        say "  FAILED: $label"
        setup_failures=$((setup_failures + 1))
    fi
}

# True when the UTF-16 text of FILE holds every TEXT: the shortcut's target and arguments.
holds_texts() {
    python3 - "$@" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if all(t.encode("utf-16-le") in data for t in sys.argv[2:]) else 1)
PYTHON
}

# Starts an installed PROGRAM as its start-menu entry does, in a Wine desktop, takes a
# screenshot PNG of its window and closes it.
screenshot_program() {
    # shellcheck disable=SC2016 # the inner shell expands these
    run_in_xvfb bash -c 'wine64=$1 wineserver=$2 && source "$3" && screenshot_and_close "$4" "$5"' \
        screenshot "$wine64" "$wineserver" "$windows_scripts/try-at-work.sh" "$1" "$2"
}

try_setup_program() {
    local setup=$windows_root/build-windows/setup program
    program=$(sed -n 's/^OutFile "\(.*\)"$/\1/p' "$setup/installer.nsi")
    say "trying $program in a new Wine prefix"
    rm -rf "$setup/prefix" "$setup/screens"
    mkdir -p "$setup/screens"
    use_wine_prefix "$setup/prefix"
    # The installed programs must find every DLL in their own folder, none on a search path.
    export WINEPATH=
    local drive=$WINEPREFIX/drive_c installed menu profile
    installed="$drive/Program Files/青岚年检"
    menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/青岚年检"
    profile="$drive/users/$(id -un)/青岚年检"
    # Wine has no Chinese font of its own. The windows ask for 宋体 first, and their message
    # boxes and the title bars for Windows' dialog fonts; a Chinese Windows draws those small
    # sizes from the fonts' bitmaps. WenQuanYi's bitmap face stands in for all of them: its
    # outline face, drawn that small without smoothing, loses strokes (体 comes out as 休, 甲
    # as 中).
    cp /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc "$drive/windows/Fonts/"
    local face
    for face in 宋体 SimSun Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
        "$wine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ \
            /d "WenQuanYi Zen Hei Sharp" /f >/dev/null 2>&1
    done

    setup_failures=0
    setup_check "installed silently" "$wine64" "$program" /S
    "$wineserver" -w
    setup_check "every staged file installed" bash -c \
        'cd "$1" && find . -type f | while read -r f; do cmp -s "$f" "$2/$f" || exit 1; done' \
        check "$setup/stage" "$installed"
    local title name
    for name in kgfill:幼儿园年检填报 kgsummary:幼儿园年检汇总 pssummary:学前班年检汇总; do
        title=${name#*:}
        name=${name%%:*}
        setup_check "the start-menu entry $title starts $name.exe --per-user" \
            holds_texts "$menu/$title.lnk" "\\$name.exe" --per-user
        setup_check "$name shown in a Wine desktop and closed" \
            screenshot_program "$name" "$setup/screens/$name.png"
        setup_check "$name laid out its folder %USERPROFILE%\\青岚年检\\$name" \
            test -e "$profile/$name/基础库.edb"
    done
    setup_check "kgfill, closed, left no lock in its folder" test ! -e "$profile/kgfill/.kgfill.lock"
    try_programs_at_work "$profile"
    setup_check "the Apps & features entry" \
        grep -q 'Uninstall\\\\qinglan-inspection\]' "$WINEPREFIX/system.reg"
    setup_check "the record files' type" \
        grep -q '^\[Software\\\\Classes\\\\Qinglan.Inspection.RecordFile\\\\DefaultIcon\]' \
        "$WINEPREFIX/system.reg"

    setup_check "uninstalled silently" "$wine64" "$installed/uninstall.exe" /S
    "$wineserver" -w
    setup_check "the installed folder and the start-menu folder are gone" \
        test ! -e "$installed" -a ! -e "$menu"
    setup_check "the entries are gone" bash -c \
        '! grep -q "qinglan-inspection\|Qinglan.Inspection" "$1/system.reg"' check "$WINEPREFIX"
    setup_check "the users' folders are kept" test -e "$profile/kgfill/基础库.edb"
    if [ "$setup_failures" -gt 0 ]; then
        say "the setup program failed $setup_failures of the checks above"
        return 1
    fi
    say "the setup program installs, its programs start and work, and it uninstalls" \
        "(screenshots in $setup/screens)"
}
