#pragma once

#include "common/xls/cell_address.h"
#include "common/xls/cell_formats.h"
#include "common/xls/workbook.h"

#include <QString>
#include <optional>

namespace inspection::xls {

// The spreadsheet operations the programs' reports are made of, in the manner of driving a
// spreadsheet application: a current sheet and a current range that the operations act on.
// They are carried out on an in-memory workbook that save_workbook_as writes as an .xls file.
// Sheets count from 1, as the sheet tabs do; rows and columns count from 1, as in the
// spreadsheet's own A1 addresses. An operation that would go past the format's limits, or that has
// no valid range to act on, is refused: it returns false, changes nothing, and error() says why.
class Spreadsheet {
public:
    static constexpr int default_sheet_count = 3;

    // A new workbook, as new_workbook makes it.
    Spreadsheet();

    // An empty workbook with the default sheets "Sheet1" to "Sheet3"; sheet 1 is current and no
    // range is selected.
    void new_workbook();
    int sheet_count() const { return workbook_.sheet_count(); }
    // Sheet n becomes current.
    bool select_sheet(int n);
    bool name_sheet(const QString& name);
    // The range becomes the one cell at an A1 address; range_end then moves its other corner.
    bool range_start(QStringView address);
    bool range_end(QStringView address);
    // The range becomes one cell given by its row and column numbers.
    bool select_cell(int row, int column);
    bool merge_range();
    // The range's value: every cell of it not hidden under a merged range gets the text.
    bool write_range(const QString& text);
    bool set_horizontal_alignment(HorizontalAlignment alignment);
    bool set_wrap_text(bool wrap);
    // Width of every column of the range, in characters (0 to 255).
    bool set_column_width(double characters);
    // Height of every row of the range, in points (0 to 409).
    bool set_row_height(double points);
    bool set_font_colour(Rgb colour);
    // Size in points (1 to 409).
    bool set_font_size(double points);
    // Emphasis is bold type.
    bool set_font_emphasis(bool on);
    // Writes the workbook (Excel 97-2003) to path, replacing a file there; the current sheet is
    // the one shown on opening. False, with nothing written, when that fails.
    bool save_workbook_as(const QString& path);

    const QString& error() const { return error_; }
    const Workbook& workbook() const { return workbook_; }
    Workbook& workbook() { return workbook_; }
    const Worksheet& current_sheet() const { return workbook_.sheet(sheet_); }
    std::optional<CellRange> current_range() const;

private:
    bool refuse(const QString& why);
    // The current range; when there is none, the operation is refused.
    std::optional<CellRange> selected_range();
    bool restyle(const StyleChange& change);
    Worksheet& sheet() { return workbook_.sheet(sheet_); }

    Workbook workbook_;
    int sheet_ = 1;
    std::optional<CellAddress> start_;
    std::optional<CellAddress> end_;
    QString error_;
};

}  // namespace inspection::xls
