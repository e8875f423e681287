# shellcheck shell=bash
# Runs Windows programs under Debian's 64-bit Wine. Sourced after common.sh and libraries.sh.

wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Makes (once) and selects the Wine prefix DIR: quiet, without Mono and Gecko prompts, the MinGW
# runtime and the libraries' DLLs on the search path. Wine hands no QT_* variable of the shell
# to a program, so Qt's font folder is set in the prefix's own environment, and Qt 6 is told
# it runs on Windows 10, the oldest it supports.
use_wine_prefix() {
    mkdir -p "$1"
    # Wine takes an absolute prefix only.
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    WINEPREFIX=$(cd "$1" && pwd)
    local folders=(
        "$(dirname "$("$mingw_triplet-g++-posix" -print-libgcc-file-name)")"
        "/usr/$mingw_triplet/lib"
    )
    local name
    for name in qt openssl sqlcipher; do
        folders+=("${windows_prefix[$name]}/bin")
    done
    WINEPATH=
    for name in "${folders[@]}"; do
        WINEPATH+=${WINEPATH:+;}$(windows_path "$name")
    done
    export WINEPATH
    # A prefix counts as made once every step has run; one left half-made is made anew.
    [ -e "$WINEPREFIX/.made" ] && return
    say "making the Wine prefix $WINEPREFIX"
    local log=$WINEPREFIX.log
    # ctest must not meet a lingering wineserver: the last step waits until it has gone.
    if ! { "$wine64" wineboot -i &&
        "$wine64" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /t REG_SZ \
            /d "$(windows_path /usr/share/fonts/truetype/wqy)" /f &&
        "$wine64" winecfg -v win10 && "$wineserver" -w; } >"$log" 2>&1; then
        say "could not make the Wine prefix $WINEPREFIX (its output in $log)"
        return 1
    fi
    touch "$WINEPREFIX/.made"
}

# Runs a Windows program in a virtual X display of its own. A Wine session started without a
# display has no graphics driver for the windows of later programs (Qt's windows platform then
# crashes): the session of earlier programs must have ended first, and this one ends before its
# display goes.
run_in_xvfb() {
    "$wineserver" -w
    # shellcheck disable=SC2016 # the inner shell expands these
    xvfb-run -a bash -c 'server=$1; shift; status=0; "$@" || status=$?; "$server" -w; exit $status' \
        run_in_xvfb "$wineserver" "$@"
}
