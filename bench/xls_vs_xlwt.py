"""Runs the workbook writer's benchmark and python's xlwt on the same sheets and compares them.

  xls_vs_xlwt.py XLS_BENCH
"""

import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"  # Debian's, which has xlwt


def run_benchmark(xls_bench, name):
    """Median milliseconds and the counters of one benchmark, in a process of its own."""
    out = subprocess.run(
        [xls_bench, "--benchmark_filter=^%s/" % name, "--benchmark_repetitions=5",
         "--benchmark_min_time=0.1", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    runs = [b for b in json.loads(out)["benchmarks"] if b.get("run_type") == "iteration"]
    times = sorted(b["real_time"] for b in runs)
    return times[len(times) // 2], runs[-1]


def run_xlwt(kind):
    with tempfile.TemporaryDirectory() as tmp:
        return json.loads(subprocess.run(
            [PYTHON, os.path.join(HERE, "xlwt_peer.py"), kind, os.path.join(tmp, "xlwt.xls")],
            check=True, capture_output=True, text=True).stdout)


def compare(xls_bench, kind, title):
    writer_ms, writer = run_benchmark(xls_bench, "write_large_sheet/%s_texts" % kind)
    memory_ms, _ = run_benchmark(xls_bench, "build_large_sheet_in_memory/%s_texts" % kind)
    plain_ms, plain = run_benchmark(xls_bench, "plain_write_same_bytes/%s_texts" % kind)
    peer = run_xlwt(kind)
    xlwt_ms = peer["seconds"] * 1000
    print(title)
    print("  %-44s %8.0f ms  file %5.1f MiB  peak memory %4.0f MiB" % (
        "C++ writer (fill + save, flushed to disk)", writer_ms, writer["file_mb"],
        writer["peak_rss_mb"]))
    print("  %-44s %8.0f ms" % ("  of it, building the file in memory", memory_ms))
    print("  %-44s %8.0f ms  file %5.1f MiB" % (
        "plain writes of the same bytes, flushed", plain_ms, plain["file_mb"]))
    print("  %-44s %8.0f ms  file %5.1f MiB  peak memory %4.0f MiB" % (
        "python xlwt (fill + save, flushed to disk)", xlwt_ms, peer["file_bytes"] / 2**20,
        peer["peak_rss_mb"]))
    print("  xlwt time / C++ writer time:          %6.1f  (goal: at least 50)" % (xlwt_ms / writer_ms))
    print("  C++ writer time / plain writes time:  %6.1f  (goal: at most 3)" % (writer_ms / plain_ms))


def main():
    xls_bench = sys.argv[1]
    print("The largest report sheet, 65,000 rows x 50 text cells, filled cell by cell and saved.")
    print("(Peak memory includes the texts, made beforehand by each program.)")
    compare(xls_bench, "report", "Texts of a summary of kindergarten records (0.34 million distinct):")
    compare(xls_bench, "distinct", "Nearly every text distinct (2.7 million distinct):")
    return 0


if __name__ == "__main__":
    sys.exit(main())
