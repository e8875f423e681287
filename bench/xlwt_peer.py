"""The peer for xls_bench: python's xlwt writing the largest report sheet.

  xlwt_peer.py OUTPUT.xls
      writes the same 65,000 x 50 text cells as xls_bench (same texts, made beforehand) with
      xlwt, saves and flushes the file to disk, and prints JSON: seconds taken, the file's size
      and the process's peak resident memory.
"""

import json
import os
import resource
import sys
import time

import xlwt

ROWS = 65000
COLUMNS = 50


def cell_text(row, column):
    """The texts of xls_bench.cpp's cell_text."""
    if column % 10 == 1:
        return "第%d幼儿园" % row
    if column % 10 == 6:
        return "1" if row % 2 else ""
    return str(row * COLUMNS + column)


def main():
    path = sys.argv[1]
    texts = [[cell_text(r, c) for c in range(COLUMNS)] for r in range(ROWS)]
    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("表格1")
    for r, row in enumerate(texts):
        for c, text in enumerate(row):
            if text:
                sheet.write(r, c, text)
    with open(path, "wb") as f:
        book.save(f)
        f.flush()
        os.fsync(f.fileno())
    seconds = time.perf_counter() - start
    peak_mb = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
    json.dump({"seconds": seconds, "file_bytes": os.path.getsize(path), "peak_rss_mb": peak_mb},
              sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
