# shellcheck shell=bash
# Shows that the Windows and the Linux build keep one format: record files of both layouts made
# by either side open on the other with the same records; a season's intake of the same
# submissions gives the same summary and report on both; both write the same workbook bytes.
# Both sides run in the same folder with relative paths, so that what they write can be compared
# as it is. Sourced by windows.sh after wine.sh.

same_format_data=$windows_scripts/same-format
linux_build=$windows_root/build

# Runs tool NAME (recordtool or bureautool) of SIDE (linux or windows) with ARGS.
side_tool() {
    local side=$1 name=$2
    shift 2
    case $side in
    linux) "$linux_build/tools/$name/$name" "$@" ;;
    windows) "$wine64" "$windows_root/build-windows/tools/$name/$name.exe" "$@" ;;
    esac
}

# Runs the program of SIDE that writes what only the windows write (see
# tests/same_format/bureau_files.cpp) with ARGS.
side_bureau_files() {
    local side=$1
    shift
    case $side in
    linux) "$linux_build/tests/same_format_bureau_files" "$@" ;;
    windows) "$wine64" "$windows_root/build-windows/tests/same_format_bureau_files.exe" "$@" ;;
    esac
}

# The Linux tools the comparison runs against, built in build/ as the README builds them.
build_linux_tools() {
    if [ ! -e "$linux_build/build.ninja" ]; then
        cmake -S "$windows_root" -B "$linux_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            >"$windows_root/build-windows/linux-configure.log" 2>&1 || {
            tail -n 20 "$windows_root/build-windows/linux-configure.log" >&2
            return 1
        }
    fi
    ninja -C "$linux_build" -j "$windows_jobs" recordtool bureautool same_format_bureau_files >/dev/null
}

same_format_failures=0

# Passes when the files are byte for byte the same; otherwise shows how they differ.
expect_same() {
    local label=$1 first=$2 second=$3
    if cmp -s "$first" "$second"; then
        say "  same: $label"
    else
        say "  DIFFERENT: $label ($first, $second)"
        diff -a "$first" "$second" | head -n 20 >&2 || true
        same_format_failures=$((same_format_failures + 1))
    fi
}

# Passes when the command succeeds (its output goes to LOG).
expect_success() {
    local label=$1 log=$2
    shift 2
    if "$@" >"$log" 2>&1; then
        say "  ok: $label"
    else
        say "  FAILED: $label (its output in $log)"
        same_format_failures=$((same_format_failures + 1))
    fi
}

# Each side makes a record file of LAYOUT fields from CSV; each side then checks and dumps both.
compare_record_files() {
    local layout=$1 csv=$same_format_data/$2 name=$3 maker reader
    for maker in linux windows; do
        side_tool $maker recordtool create --fields "$layout" "$maker/$name" >/dev/null &&
            side_tool $maker recordtool load "$maker/$name" <"$csv" >/dev/null ||
            say "  FAILED: $maker could not make $name"
        for reader in linux windows; do
            expect_success "$name made on $maker passes the check on $reader" \
                "$reader/check-$maker-$name.log" side_tool $reader recordtool check "$maker/$name"
            side_tool $reader recordtool dump "$maker/$name" >"$reader/dump-$maker-$name.csv" || true
            expect_same "the records of $name made on $maker, read on $reader" \
                "$csv" "$reader/dump-$maker-$name.csv"
        done
    done
}

# Lays out a kgsummary folder season/ in the current folder: an empty summary and last year's
# archive, made by SIDE's recordtool.
lay_out_season() {
    local side=$1
    mkdir -p season/历年数据 season/数据 season/备份
    side_tool "$side" recordtool create --fields 50 season/基础库.edb >/dev/null &&
        side_tool "$side" recordtool create --fields 50 season/历年数据/2025年幼儿园.edb >/dev/null &&
        side_tool "$side" recordtool load season/历年数据/2025年幼儿园.edb \
            <"$same_format_data/kindergartens-2025.csv" >/dev/null
}

# The submissions of a season, one kindergarten in each file, made half on each side.
make_submissions() {
    local header row number=0 side
    mkdir -p submissions
    header=$(head -n 1 "$same_format_data/kindergartens.csv")
    # A record may hold a line break inside quotes: split the CSV by records, not by lines.
    while IFS= read -r -d '' row; do
        number=$((number + 1))
        side=$([ $((number % 2)) -eq 1 ] && echo linux || echo windows)
        side_tool $side recordtool create --fields 50 "submissions/园$number.edb" >/dev/null
        printf '%s\n%s' "$header" "$row" | side_tool $side recordtool load "submissions/园$number.edb" >/dev/null
    done < <(python3 -c '
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))[1:]
for row in rows:
    out = __import__("io").StringIO()
    csv.writer(out, lineterminator="\r\n").writerow(row)
    sys.stdout.write(out.getvalue() + "\0")' "$same_format_data/kindergartens.csv")
}

# Intake, check, comparison with last year and the leader's report, each side in its own folder
# on its own season/ with the same relative paths, so that the reports name the same files.
run_season() {
    local side=$1
    lay_out_season "$side"
    # The exit codes are part of what must agree.
    {
        side_tool "$side" bureautool --dir season intake --report intake.csv ../submissions
        echo "intake: $?"
        side_tool "$side" bureautool --dir season check --against 2025 --report check.xls
        echo "check: $?"
        side_tool "$side" bureautool --dir season compare 2025 --report compare.xls
        echo "compare: $?"
        side_tool "$side" bureautool --dir season report report.pdf
        echo "report: $?"
    } >season.log 2>&1
    grep -E '^(intake|check|compare|report): ' season.log >outcomes
    # The report names each file as the system spells paths.
    tr '\\' / <intake.csv >intake-paths.csv
    pdftotext report.pdf report.txt || true
}

compare_season() {
    local side reader
    for side in linux windows; do
        (cd "$side" && run_season "$side")
        for reader in linux windows; do
            side_tool $reader recordtool dump $side/season/基础库.edb >$reader/summary-of-$side.csv || true
        done
    done
    expect_same "the exit codes of intake, check, compare and report" linux/outcomes windows/outcomes
    expect_same "what intake, check, compare and report printed" linux/season.log windows/season.log
    expect_same "the summary after the intake, read on Linux" \
        linux/summary-of-linux.csv linux/summary-of-windows.csv
    expect_same "the summary after the intake, read on Windows" \
        windows/summary-of-linux.csv windows/summary-of-windows.csv
    expect_same "the intake report (CSV)" linux/intake-paths.csv windows/intake-paths.csv
    expect_same "the check's workbook (.xls bytes)" linux/check.xls windows/check.xls
    expect_same "the comparison's workbook (.xls bytes)" linux/compare.xls windows/compare.xls
    expect_same "the text of the leader's report (PDF)" linux/report.txt windows/report.txt
}

# Writes the statistics and a verdict into SIDE's season, from SIDE's folder as its season ran.
write_bureau_files_on() { (cd "$1" && side_bureau_files "$1" kgsummary season); }

# The statistics and a verdict with its history, written by each side into the summary of its
# own season; each side checks and reads what both wrote.
compare_bureau_files() {
    local side reader name
    for side in linux windows; do
        expect_success "the statistics and a verdict written on $side" "$side/bureau-files.log" \
            write_bureau_files_on "$side"
    done
    for name in 统计库.edb 年检记录.edb 基础库.edb; do
        for reader in linux windows; do
            for side in linux windows; do
                expect_success "$name written on $side passes the check on $reader" \
                    "$reader/check-bureau-$side-$name.log" \
                    side_tool $reader recordtool check "$side/season/$name"
                side_tool $reader recordtool dump "$side/season/$name" \
                    >"$reader/bureau-$side-$name.csv" || true
            done
            expect_same "$name as each side wrote it, read on $reader" \
                "$reader/bureau-linux-$name.csv" "$reader/bureau-windows-$name.csv"
        done
    done
}

check_same_format() {
    local dir=$windows_root/build-windows/same-format
    say "the same format on Windows and Linux, in $dir"
    build_linux_tools
    rm -rf "$dir"
    mkdir -p "$dir/linux" "$dir/windows"
    same_format_failures=0
    (
        cd "$dir"
        compare_record_files 50 kindergartens.csv 幼儿园.edb
        compare_record_files 20 preschool-classes.csv 学前班.edb
        make_submissions
        compare_season
        compare_bureau_files
        exit $same_format_failures
    ) || {
        say "the Windows and the Linux build differ in $? of the comparisons above"
        return 1
    }
    say "the Windows and the Linux build keep one format"
}
