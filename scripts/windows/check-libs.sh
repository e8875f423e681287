# shellcheck shell=bash
# Shows that the cached Windows libraries work: builds two small programs against them and runs
# them under Wine, offscreen and in a virtual X display, and moves an encrypted record file
# between them and Debian's Linux sqlcipher both ways. Sourced by windows.sh.

check_windows_libraries() {
    local dir=$windows_root/build-windows/library-check
    local log=$dir/check.log
    mkdir -p "$dir"
    : >"$log"
    say "building the library check in $dir"
    if ! { cmake -S "$windows_scripts/check-libs" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$windows_toolchain" \
        -DINSPECTION_WINDOWS_PREFIXES="$windows_prefixes" &&
        cmake --build "$dir" -j "$windows_jobs"; } >>"$log" 2>&1; then
        tail -n 30 "$log" >&2
        say "the library check did not build (all of it in $log)"
        return 1
    fi
    use_wine_prefix "$dir/wine"

    local failures=0
    local widgets=$dir/widgets_check.exe records=$dir/record_file_check.exe
    rm -f "$dir"/*.png "$dir"/*.edb
    library_check "a Qt window drawn offscreen ($dir/offscreen.png)" \
        "$wine64" "$widgets" -platform offscreen "$(windows_path "$dir/offscreen.png")"
    library_check "a Qt window shown by the windows platform in Xvfb ($dir/windows.png)" \
        run_in_xvfb "$wine64" "$widgets" "$(windows_path "$dir/windows.png")"

    local windows_made=$dir/windows-made.edb linux_made=$dir/linux-made.edb
    local key=check-key value='青岚年检 record'
    library_check "a record file written and read back on Windows" \
        "$wine64" "$records" write "$(windows_path "$windows_made")" "$key"
    library_check "that file refused with a wrong key on Windows" \
        "$wine64" "$records" refuse "$(windows_path "$windows_made")" wrong-key
    library_check "that file read by Linux sqlcipher" \
        linux_holds "$windows_made" "$key" "$value"
    library_check "that file refused with a wrong key by Linux sqlcipher" \
        not linux_holds "$windows_made" wrong-key "$value"
    library_check "a record file made by Linux sqlcipher" \
        linux_writes "$linux_made" "$key" "$value"
    library_check "that file read on Windows" \
        "$wine64" "$records" read "$(windows_path "$linux_made")" "$key"
    library_check "that file refused with a wrong key on Windows" \
        "$wine64" "$records" refuse "$(windows_path "$linux_made")" wrong-key
    "$wineserver" -w
    if [ "$failures" -gt 0 ]; then
        say "$failures library checks failed (their output in $log)"
        return 1
    fi
    say "the Windows libraries work"
}

# Runs one check, its output to $log; a failure counts in the caller's $failures.
library_check() {
    local label=$1
    shift
    if "$@" >>"$log" 2>&1; then
        say "  ok: $label"
    else
        say "  FAILED: $label"
        failures=$((failures + 1))
    fi
}

not() { ! "$@"; }

linux_holds() {
    local file=$1 key=$2 value=$3
    [ "$(printf "PRAGMA key='%s';\nSELECT v FROM t;\n" "$key" | sqlcipher -batch "$file")" = "$value" ]
}

linux_writes() {
    local file=$1 key=$2 value=$3
    printf "PRAGMA key='%s';\nCREATE TABLE t(v TEXT);\nINSERT INTO t VALUES('%s');\n" \
        "$key" "$value" | sqlcipher -batch "$file"
}
