#!/bin/sh
# Compares the .xls writer with python's xlwt (python3-xlwt) writing the same 65,000 x 50 sheet,
# and with plain writes of the same number of bytes. Usage: bench/xls_vs_xlwt.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build"}
exec /usr/bin/python3 "$here/xls_vs_xlwt.py" "$build/bench/xls_bench"
