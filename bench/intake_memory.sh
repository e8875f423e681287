#!/bin/sh
# Peak memory of `bureautool intake`: SUBMISSIONS one-record submission files (default 500) into a
# summary of SUMMARY kindergartens (default 65000), both made with recordtool in a temporary
# folder. Prints GNU time's maximum resident set size of the intake.
# Usage: bench/intake_memory.sh BUILD_DIR [SUMMARY [SUBMISSIONS]]
set -eu
build=$1
summary_size=${2:-65000}
submissions=${3:-500}
recordtool=$build/tools/recordtool/recordtool
bureautool=$build/tools/bureautool/bureautool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/kgsummary/数据" "$work/kgsummary/历年数据" "$work/上报"

# Records numbered from $1 to $2: district 甲区, a name and a 9-character code of their own, every
# other field told apart by its number.
records() {
    /usr/bin/python3 - "$1" "$2" <<'EOF'
import csv, sys
first, last = int(sys.argv[1]), int(sys.argv[2])
out = csv.writer(sys.stdout, lineterminator="\r\n")
out.writerow(["m%d" % n for n in range(1, 51)])
for number in range(first, last + 1):
    out.writerow(["甲区", "青岚市第%d幼儿园" % number, "37%07d" % number] +
                 ["%d-%d" % (number, n) for n in range(4, 51)])
EOF
}

"$recordtool" create --fields 50 "$work/kgsummary/基础库.edb" >/dev/null
records 1 "$summary_size" | "$recordtool" load "$work/kgsummary/基础库.edb" >/dev/null
n=1
while [ "$n" -le "$submissions" ]; do
    file=$work/上报/$(printf %04d "$n").edb
    "$recordtool" create --fields 50 "$file" >/dev/null
    records $((summary_size + n)) $((summary_size + n)) | "$recordtool" load "$file" >/dev/null
    n=$((n + 1))
done

/usr/bin/time -v "$bureautool" --dir "$work/kgsummary" intake "$work/上报" 2>&1 >/dev/null |
    grep -E 'Maximum resident set size|Elapsed|已导入'
