"""Reads an .xls workbook back for the tests, independently of the writer.

  xls_probe.py describe WORKBOOK
      prints JSON: the sheets (names, text and number cells with their formats, merged ranges,
      column widths, row heights) as xlrd reads them with formatting_info, and "problems": every breach of
      the file format found by walking the compound file and the BIFF records directly.
  xls_probe.py compare WORKBOOK EXPECTED SHEET
      EXPECTED holds one JSON array of cell texts per line, row 0 first; the sheet with that
      index must hold exactly those texts and no other cell. Prints "cells N" and exits 0, or
      prints what differs (and any format breach) and exits 1.
  xls_probe.py stream COMPOUND_FILE
      checks only the compound file and prints its Workbook stream's size and SHA-256.

Run with Debian's /usr/bin/python3, which has xlrd.
"""

import hashlib
import json
import struct
import sys

import xlrd
from xlrd import compdoc

SECTOR = 512
FREE, END, FAT, DIFAT = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFC
MAX_RECORD_DATA = 8224


class Problems(list):
    def add(self, text):
        if len(self) < 50:
            self.append(text)


# ---- compound file ---------------------------------------------------------------------------

def check_compound_file(data, problems):
    """Walks the header, DIFAT, FAT and directory; returns the Workbook stream (or None)."""
    if data[:8] != b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1":
        problems.add("no compound file signature")
        return None
    minor, major, order, shift, mini_shift = struct.unpack_from("<HHHHH", data, 0x18)
    if (minor, major, order, shift, mini_shift) != (0x3E, 3, 0xFFFE, 9, 6):
        problems.add("header version/order/sector sizes %r" % ((minor, major, order, shift, mini_shift),))
    if (len(data) - SECTOR) % SECTOR != 0 or len(data) < 2 * SECTOR:
        problems.add("file length %d is not 512 + k*512" % len(data))
    sectors = (len(data) - SECTOR) // SECTOR
    (dir_sectors, fat_count, dir_first, _tx, cutoff, minifat_first, minifat_count,
     difat_first, difat_count) = struct.unpack_from("<IIIIIIIII", data, 0x28)
    if dir_sectors != 0:
        problems.add("version 3 file with a directory sector count")
    if cutoff != 4096:
        problems.add("mini stream cutoff %d" % cutoff)
    if minifat_count != 0 or minifat_first != END:
        problems.add("a mini FAT is present")

    def sector(n):
        return data[SECTOR + n * SECTOR: SECTOR + (n + 1) * SECTOR]

    fat_sectors = list(struct.unpack_from("<109I", data, 0x4C))
    difat_sectors = []
    n = difat_first
    while n != END:
        if n >= sectors or n in difat_sectors:
            problems.add("broken DIFAT chain at %d" % n)
            return None
        difat_sectors.append(n)
        entries = struct.unpack("<128I", sector(n))
        fat_sectors.extend(entries[:127])
        n = entries[127]
    if len(difat_sectors) != difat_count:
        problems.add("DIFAT count %d, chain %d" % (difat_count, len(difat_sectors)))
    if difat_count == 0 and difat_first != END:
        problems.add("first DIFAT sector %d without DIFAT sectors" % difat_first)
    listed = [s for s in fat_sectors if s != FREE]
    if len(listed) != fat_count or fat_sectors[:fat_count] != listed:
        problems.add("FAT sector list does not match the count %d" % fat_count)
    fat = []
    for s in listed:
        if s >= sectors:
            problems.add("FAT sector %d beyond the file" % s)
            return None
        fat.extend(struct.unpack("<128I", sector(s)))
    if len(fat) < sectors:
        problems.add("FAT maps %d of %d sectors" % (len(fat), sectors))
        return None
    for s in listed:
        if fat[s] != FAT:
            problems.add("FAT sector %d not marked as one" % s)
    for s in difat_sectors:
        if fat[s] != DIFAT:
            problems.add("DIFAT sector %d not marked as one" % s)
    for s in range(sectors, len(fat)):
        if fat[s] != FREE:
            problems.add("FAT entry %d past the file is not free" % s)
            break

    owner = {}

    def chain(first, what):
        out = []
        n = first
        while n != END:
            if n >= sectors or n in owner:
                problems.add("%s chain broken at sector %d" % (what, n))
                return out
            owner[n] = what
            out.append(n)
            n = fat[n]
        return out

    directory = b"".join(sector(s) for s in chain(dir_first, "directory"))
    entries = [directory[i:i + 128] for i in range(0, len(directory), 128)]
    root = entries[0]
    if root[0x42] != 5 or root[:20].decode("utf-16-le") != "Root Entry":
        problems.add("first directory entry is not the root")
    workbook = None
    for entry in entries[1:]:
        if entry[0x42] != 2:
            continue
        name_length = struct.unpack_from("<H", entry, 0x40)[0]
        name = entry[:max(0, name_length - 2)].decode("utf-16-le")
        start, size = struct.unpack_from("<IQ", entry, 0x74)
        if name != "Workbook":
            problems.add("unexpected stream %r" % name)
            continue
        if size < 4096:
            problems.add("Workbook stream of %d bytes would live in the mini stream" % size)
        stream_sectors = chain(start, "Workbook")
        if len(stream_sectors) != (size + SECTOR - 1) // SECTOR:
            problems.add("Workbook chain of %d sectors for %d bytes" % (len(stream_sectors), size))
        workbook = b"".join(sector(s) for s in stream_sectors)[:size]
    for s in range(sectors):
        if s in owner or fat[s] in (FAT, DIFAT):
            continue
        if fat[s] != FREE:
            problems.add("sector %d belongs to no stream" % s)
            break
    if workbook is None:
        problems.add("no Workbook stream")
    return workbook


# ---- BIFF records ----------------------------------------------------------------------------

def global_records(stream, problems):
    """(offset, type, data) of every record of the workbook globals, BOF to EOF."""
    out = []
    at = 0
    while at + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, at)
        if length > MAX_RECORD_DATA:
            problems.add("record 0x%04X at %d holds %d bytes" % (rtype, at, length))
        out.append((at, rtype, stream[at + 4: at + 4 + length]))
        at += 4 + length
        if rtype == 0x000A:
            break
    return out


class StringReader:
    """Reads the SST and its CONTINUE records, checking how strings are split."""

    def __init__(self, pieces, problems):
        self.pieces = pieces  # (stream offset of the record header, data)
        self.problems = problems
        self.piece = 0
        self.at = 8  # past total and unique counts

    def left(self):
        return len(self.pieces[self.piece][1]) - self.at

    def next_piece(self):
        self.piece += 1
        self.at = 0
        if self.piece >= len(self.pieces):
            raise ValueError("SST ends inside a string")

    def read_string(self):
        if self.left() == 0:
            self.next_piece()
        if self.left() < 3:
            self.problems.add("string header split across records")
        header_offset, data = self.pieces[self.piece]
        start = (header_offset + 4 + self.at, 4 + self.at)
        count, flags = struct.unpack_from("<HB", data, self.at)
        self.at += 3
        if flags & ~1:
            self.problems.add("string flags 0x%02X" % flags)
        width = 2 if flags & 1 else 1
        chars = []
        while count > 0:
            if self.left() == 0:
                if not chars:
                    self.problems.add("string header and first character in different records")
                self.next_piece()
                width = 2 if self.pieces[self.piece][1][0] & 1 else 1
                self.at = 1
            data = self.pieces[self.piece][1]
            take = min(count, self.left() // width)
            if width == 2 and self.left() % 2 and take < count:
                self.problems.add("UTF-16 characters split at an odd byte")
            piece = data[self.at: self.at + take * width]
            chars.append(piece.decode("utf-16-le" if width == 2 else "latin-1", "surrogatepass"))
            self.at += take * width
            count -= take
            if count > 0 and width == 2 and 0xD800 <= struct.unpack_from("<H", piece, len(piece) - 2)[0] <= 0xDBFF:
                self.problems.add("surrogate pair split across records")
        return start, "".join(chars)


def check_globals(recs, problems):
    """Checks fonts, XFs, palette, SST and EXTSST; returns (sheet offsets, strings, xf count)."""
    sheet_offsets = []
    total_sst = None
    fonts = 0
    xfs = []
    strings = []
    i = 0
    while i < len(recs):
        at, rtype, data = recs[i]
        if rtype == 0x000A:
            break
        if rtype == 0x0031:
            fonts += 1
        elif rtype == 0x00E0:
            font, _fmt, kind = struct.unpack_from("<HHH", data)
            xfs.append((font, kind))
        elif rtype == 0x0092:
            count = struct.unpack_from("<H", data)[0]
            if count != 56 or len(data) != 2 + 4 * count:
                problems.add("PALETTE of %d colours" % count)
        elif rtype == 0x0085:
            sheet_offsets.append(struct.unpack_from("<I", data)[0])
        elif rtype == 0x00FC:
            pieces = [(at, data)]
            while recs[i + 1][1] == 0x003C:
                i += 1
                pieces.append((recs[i][0], recs[i][2]))
            total, unique = struct.unpack_from("<II", data)
            reader = StringReader(pieces, problems)
            starts = []
            try:
                for _ in range(unique):
                    start, text = reader.read_string()
                    starts.append(start)
                    strings.append(text)
            except (ValueError, struct.error, IndexError) as e:
                problems.add("SST unreadable: %s" % e)
            if reader.piece != len(pieces) - 1 or reader.left() != 0:
                problems.add("SST holds bytes after its %d strings" % unique)
            if len(set(strings)) != len(strings):
                problems.add("SST repeats a string")
            if recs[i + 1][1] != 0x00FF:
                problems.add("no EXTSST after the SST")
            else:
                ext = recs[i + 1][2]
                bucket = struct.unpack_from("<H", ext)[0]
                if bucket != max(unique // 128 + 1, 8):
                    problems.add("EXTSST bucket size %d for %d strings" % (bucket, unique))
                entries = [struct.unpack_from("<IHH", ext, 2 + 8 * k) for k in range((len(ext) - 2) // 8)]
                expected = starts[::bucket]
                if [(e[0], e[1]) for e in entries] != expected:
                    problems.add("EXTSST entries do not point at the bucket strings")
            total_sst = total
        i += 1
    for n, (font, kind) in enumerate(xfs):
        if font == 4 or font > fonts:
            problems.add("XF %d uses font %d of %d" % (n, font, fonts))
        is_style = kind & 4
        parent = kind >> 4
        if is_style and parent != 0xFFF:
            problems.add("style XF %d has a parent" % n)
        if not is_style and (parent >= len(xfs) or not xfs[parent][1] & 4):
            problems.add("cell XF %d has parent %d, not a style XF" % (n, parent))
    return sheet_offsets, strings, len(xfs), total_sst


def check_sheet(stream, offset, strings, xf_count, problems, used):
    """Walks one sheet's records from its BOF; returns how many LABELSST cells it holds."""
    if stream[offset:offset + 2] != b"\x09\x08" or stream[offset + 6:offset + 8] != b"\x10\x00":
        problems.add("sheet offset %d does not point at a worksheet BOF" % offset)
        return 0
    labels = 0
    merged = []
    dims = None
    row_records = set()
    seen_window2 = False
    last_colinfo = -1
    last_cell = (-1, -1)
    rows_with_cells = set()
    min_col, max_col, min_row, max_row = 256, -1, 65536, -1

    def cell(row, col, xf):
        nonlocal last_cell, min_col, max_col, min_row, max_row
        if (row, col) <= last_cell:
            problems.add("cell %d,%d out of order or repeated" % (row, col))
        last_cell = (row, col)
        if xf >= xf_count or xf < 15:
            problems.add("cell %d,%d uses XF %d" % (row, col, xf))
        rows_with_cells.add(row)
        min_col, max_col = min(min_col, col), max(max_col, col)
        min_row, max_row = min(min_row, row), max(max_row, row)

    at = offset + 4 + struct.unpack_from("<H", stream, offset + 2)[0]  # past the BOF
    ended = False
    while at + 4 <= len(stream):
        rtype, length = struct.unpack_from("<HH", stream, at)
        if length > MAX_RECORD_DATA:
            problems.add("record 0x%04X at %d holds %d bytes" % (rtype, at, length))
        data_at = at + 4
        at += 4 + length
        if rtype == 0x00FD:
            row, col, xf, sst = struct.unpack_from("<HHHI", stream, data_at)
            cell(row, col, xf)
            labels += 1
            if sst >= len(strings):
                problems.add("cell %d,%d shows string %d of %d" % (row, col, sst, len(strings)))
            else:
                used[sst] = True
        elif rtype == 0x0208:
            row = struct.unpack_from("<H", stream, data_at)[0]
            if row in row_records:
                problems.add("two ROW records for row %d" % row)
            if row in rows_with_cells:
                problems.add("ROW record for row %d after its cells" % row)
            row_records.add(row)
        elif rtype == 0x000A:
            ended = True
            break
        elif rtype == 0x0200:
            dims = struct.unpack_from("<IIHH", stream, data_at)
        elif rtype == 0x023E:
            seen_window2 = True
        elif rtype == 0x007D:
            first, last = struct.unpack_from("<HH", stream, data_at)
            if first <= last_colinfo or last < first or last > 255:
                problems.add("COLINFO %d-%d overlaps or is out of order" % (first, last))
            last_colinfo = last
        elif rtype in (0x0201, 0x0203):
            cell(*struct.unpack_from("<HHH", stream, data_at))
        elif rtype == 0x00BE:
            row, first = struct.unpack_from("<HH", stream, data_at)
            last = struct.unpack_from("<H", stream, data_at + length - 2)[0]
            if last - first + 1 != (length - 6) // 2 or last <= first:
                problems.add("MULBLANK of row %d malformed" % row)
            for k in range(last - first + 1):
                cell(row, first + k, struct.unpack_from("<H", stream, data_at + 4 + 2 * k)[0])
        elif rtype == 0x00E5:
            count = struct.unpack_from("<H", stream, data_at)[0]
            if count > 1026 or length != 2 + 8 * count:
                problems.add("MERGEDCELLS of %d ranges in %d bytes" % (count, length))
            for k in range(count):
                merged.append(struct.unpack_from("<HHHH", stream, data_at + 2 + 8 * k))
        elif rtype in (0x0204, 0x027E, 0x0006, 0x0205, 0x0809):
            problems.add("unexpected record 0x%04X in a sheet" % rtype)
    if not ended:
        problems.add("sheet at %d has no EOF" % offset)
    if not seen_window2:
        problems.add("sheet at %d has no WINDOW2" % offset)
    if rows_with_cells - row_records:
        problems.add("rows %s have cells but no ROW record" % sorted(rows_with_cells - row_records)[:5])
    if max_col >= 0:
        if dims is None or not (dims[0] <= min_row and max_row < dims[1]):
            problems.add("DIMENSIONS %r do not cover rows %d-%d" % (dims, min_row, max_row))
        elif dims[2] != min_col or dims[3] != max_col + 1:
            problems.add("DIMENSIONS %r, cells in columns %d-%d" % (dims, min_col, max_col))
    for a in range(len(merged)):
        r0, r1, c0, c1 = merged[a]
        if r1 < r0 or c1 < c0 or c1 > 255 or (r0 == r1 and c0 == c1):
            problems.add("merged range %r invalid" % (merged[a],))
        for b in range(a):
            s0, s1, d0, d1 = merged[b]
            if r0 <= s1 and s0 <= r1 and c0 <= d1 and d0 <= c1:
                problems.add("merged ranges %r and %r overlap" % (merged[b], merged[a]))
    return labels


def check_workbook_stream(stream, problems):
    recs = global_records(stream, problems)
    if not recs or recs[0][1] != 0x0809 or struct.unpack_from("<H", recs[0][2], 2)[0] != 0x5:
        problems.add("stream does not start with a workbook BOF")
        return
    sheet_offsets, strings, xf_count, total = check_globals(recs, problems)
    used = [False] * len(strings)
    labels = sum(check_sheet(stream, off, strings, xf_count, problems, used) for off in sheet_offsets)
    if total is not None and total != labels:
        problems.add("SST counts %d cells, sheets hold %d" % (total, labels))
    if not all(used):
        problems.add("SST holds %d strings no cell shows" % used.count(False))


def structure_problems(path):
    problems = Problems()
    with open(path, "rb") as f:
        data = f.read()
    stream = check_compound_file(data, problems)
    if stream is not None:
        check_workbook_stream(stream, problems)
    return problems


# ---- xlrd views ------------------------------------------------------------------------------

def xf_description(book, index):
    xf = book.xf_list[index]
    font = book.font_list[xf.font_index]
    rgb = book.colour_map.get(font.colour_index)
    return {
        "font_height": font.height,
        "weight": font.weight,
        "bold": bool(font.bold),
        "font_name": font.name,
        "colour": list(rgb) if rgb is not None else None,
        "horizontal": xf.alignment.hor_align,
        "wrap": bool(xf.alignment.text_wrapped),
    }


def describe(path):
    problems = structure_problems(path)
    book = xlrd.open_workbook(path, formatting_info=True, ragged_rows=True)
    sheets = []
    for sheet in book.sheets():
        cells = []
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype == xlrd.XL_CELL_EMPTY:
                    continue
                if cell.ctype not in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_BLANK):
                    problems.add("cell %d,%d of type %d" % (r, c, cell.ctype))
                cells.append([r, c, cell.value if cell.ctype == xlrd.XL_CELL_TEXT else None,
                              cell.xf_index,
                              cell.value if cell.ctype == xlrd.XL_CELL_NUMBER else None])
        sheets.append({
            "name": sheet.name,
            "cells": cells,
            "merged": [[rlo, rhi - 1, clo, chi - 1] for rlo, rhi, clo, chi in sheet.merged_cells],
            "columns": {str(c): info.width for c, info in sheet.colinfo_map.items()},
            "rows": {str(r): [info.height, bool(info.height_mismatch)]
                     for r, info in sheet.rowinfo_map.items()},
            "default_row_height": sheet.default_row_height,
        })
    xfs = [xf_description(book, k) for k in range(len(book.xf_list))]
    return {"sheets": sheets, "xfs": xfs, "problems": list(problems)}


def compare(path, expected_path, sheet_index):
    problems = structure_problems(path)
    book = xlrd.open_workbook(path, formatting_info=True, on_demand=True)
    sheet = book.get_sheet(sheet_index)
    mismatches = []
    cells = 0
    rows = 0
    with open(expected_path, encoding="utf-8") as f:
        for r, line in enumerate(f):
            expected = json.loads(line)
            rows += 1
            actual_len = sheet.row_len(r) if r < sheet.nrows else 0
            for c in range(max(len(expected), actual_len)):
                want = expected[c] if c < len(expected) else ""
                got = sheet.cell_value(r, c) if c < actual_len else ""
                if want != got and len(mismatches) < 10:
                    mismatches.append("%d,%d: %r != %r" % (r, c, got[:40], want[:40]))
                cells += 1 if want else 0
    for r in range(rows, sheet.nrows):
        if any(v != "" for v in sheet.row_values(r)) and len(mismatches) < 10:
            mismatches.append("row %d holds cells" % r)
    for line in list(problems) + mismatches:
        print(line)
    if problems or mismatches:
        return 1
    print("cells %d" % cells)
    return 0


def stream(path):
    problems = Problems()
    with open(path, "rb") as f:
        data = f.read()
    content = check_compound_file(data, problems)
    try:
        doc = compdoc.CompDoc(data, logfile=sys.stderr)
        via_xlrd = bytes(doc.get_named_stream("Workbook"))
        if content is not None and via_xlrd != content:
            problems.add("xlrd reads another Workbook stream")
    except compdoc.CompDocError as e:
        problems.add("xlrd: %s" % e)
    for line in problems:
        print(line)
    if problems or content is None:
        return 1
    print("size %d sha256 %s" % (len(content), hashlib.sha256(content).hexdigest()))
    return 0


def main():
    mode = sys.argv[1]
    if mode == "describe":
        json.dump(describe(sys.argv[2]), sys.stdout, ensure_ascii=False)
        return 0
    if mode == "compare":
        return compare(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    if mode == "stream":
        return stream(sys.argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
