"""The peer for xls_bench: python's xlwt writing the largest report sheet.

  xlwt_peer.py distinct|report OUTPUT.xls
      writes the same 65,000 x 50 text cells as xls_bench (the same texts of that kind, made
      beforehand) with xlwt, saves and flushes the file to disk, and prints JSON: seconds taken,
      the file's size and the process's peak resident memory.
"""

import json
import os
import resource
import sys
import time

import xlwt

ROWS = 65000
COLUMNS = 50
DISTRICTS = ["市直", "甲区", "乙区", "丙开发区", "丁特区", "戊市", "己县", "庚县", "辛县", "壬县",
             "癸县"]
SURNAMES = "张王李赵刘陈杨黄吴周"


def distinct_text(row, column):
    """xls_bench.cpp's distinct_text."""
    if column % 10 == 1:
        return "第%d幼儿园" % row
    if column % 10 == 6:
        return "1" if row % 2 else ""
    return str(row * COLUMNS + column)


def report_text(r, column):
    """xls_bench.cpp's report_text."""
    k = column + 1
    if k == 1:
        return DISTRICTS[r % 11]
    if k == 2:
        return "第%d幼儿园" % r
    if k == 3:
        return str(430000000 + r)
    if k in (4, 50):
        return "%d年%d月%d日" % (2000 + r % 23, r % 12 + 1, r % 28 + 1)
    if k == 5:
        return "教许字第%d号" % r
    if 6 <= k <= 8:
        return "1" if r % 3 == k - 6 else ""
    if 9 <= k <= 20:
        return "1" if r % 12 == k - 9 else ""
    if 21 <= k <= 23:
        return str(500 + (r * k) % 5000)
    if k == 43:
        return "价字第%d号" % (r % 200)
    if k == 47:
        return "人民路%d号" % r
    if k == 48:
        return SURNAMES[r % 10] + SURNAMES[(r // 10) % 10]
    if k == 49:
        return str(13800000000 + r)
    return str((r * k) % 300)


def main():
    text = distinct_text if sys.argv[1] == "distinct" else report_text
    path = sys.argv[2]
    texts = [[text(r, c) for c in range(COLUMNS)] for r in range(ROWS)]
    start = time.perf_counter()
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("表格1")
    for r, row in enumerate(texts):
        for c, cell in enumerate(row):
            if cell:
                sheet.write(r, c, cell)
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
