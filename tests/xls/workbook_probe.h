#pragma once

#include "common/xls/cell_address.h"
#include "common/xls/cell_formats.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// Reading produced workbooks back with independent readers: xlrd (through xls_probe.py) and
// LibreOffice. Rows and columns count from 1, as in the spreadsheet's own A1 addresses.
namespace inspection::probe {

struct Format {
    int font_height = 0;  // twips
    int weight = 0;
    bool bold = false;
    QString font_name;
    std::optional<xls::Rgb> colour;  // nothing: automatic
    int horizontal = 0;              // 0 general, 1 left, 2 centre, 3 right
    bool wrap = false;
};

struct Cell {
    int row = 0;
    int column = 0;
    std::optional<QString> text;  // nothing: a number cell, or a formatted cell without a value
    int xf = 0;
    std::optional<double> number;  // what a number cell holds
};

struct Sheet {
    QString name;
    std::vector<Cell> cells;
    std::vector<xls::CellRange> merged;
    std::map<int, int> column_widths;                 // column -> 1/256 character
    std::map<int, std::pair<int, bool>> row_heights;  // row -> twips, set on purpose
    int default_row_height = 0;

    const Cell* cell(int row, int column) const;
    // The cell's text; empty when it has none.
    QString text(int row, int column) const;
    // The number a number cell holds; nothing for any other cell.
    std::optional<double> number(int row, int column) const;
};

struct Workbook {
    std::vector<Sheet> sheets;
    std::vector<Format> xfs;
    QStringList problems;  // breaches of the file format
    Format format(const Sheet& sheet, int row, int column) const;
};

// Runs xls_probe.py with the arguments; its exit code and standard output.
struct Run {
    int exit_code = -1;
    QString output;
};
Run run_probe(const QStringList& arguments);

// The workbook as xlrd reads it; nothing (and a test failure) when it cannot be read.
std::optional<Workbook> describe(const QString& path);

// Writes rows of texts as the expected file of "xls_probe.py compare".
void write_expected_rows(const QString& path, const std::vector<QStringList>& rows);

// Converts a workbook with LibreOffice, headless and with a profile of its own, to "csv"
// (UTF-8, first sheet) or "pdf" (only the pages of pdf_pages, such as "1-3", when given) in
// out_dir; the converted file, or empty when it failed.
QString convert_with_libreoffice(const QString& workbook, const QString& format,
                                 const QString& out_dir, const QString& pdf_pages = {});

// The rows of a CSV file (comma, double quotes).
std::vector<QStringList> read_csv(const QString& path);

// The text of a PDF file (pdftotext), of pages first to last when given (from 1).
QString pdf_text(const QString& path, int first_page = 0, int last_page = 0);

// The number of pages of a PDF file (pdfinfo); 0 when it cannot be read.
int pdf_page_count(const QString& path);

}  // namespace inspection::probe
