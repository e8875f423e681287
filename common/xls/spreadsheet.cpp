/*
 * Turns each request into an operation on the current range of the current sheet. Editing calls
 * build the range from start_ and end_, check their argument against the format's limits and hand
 * the work to the Worksheet or the Workbook; a failure comes back as false with its reason in
 * error_. The font and alignment setters meet in restyle, each with a StyleChange that has one
 * field filled in. Sheet and range persist between calls, so they must be chosen before the edits
 * they are meant for.
 */
#include "common/xls/spreadsheet.h"

#include <cmath>

namespace inspection::xls {
namespace {

constexpr double max_column_width = 255;
constexpr double max_row_height = 409;
constexpr double min_font_size = 1;
constexpr double max_font_size = 409;

}  // namespace

Spreadsheet::Spreadsheet() { new_workbook(); }

// Replacing the Workbook destroys its old sheets, so references to them taken earlier end here.
// The generated names are valid and distinct, so add_sheet's result is not looked at.
void Spreadsheet::new_workbook() {
    workbook_ = Workbook();
    for (int n = 1; n <= default_sheet_count; ++n) {
        workbook_.add_sheet(QStringLiteral("Sheet%1").arg(n));
    }
    sheet_ = 1;
    start_.reset();
    end_.reset();
    error_.clear();
}

// Returns false so that a caller can record the reason and leave in one statement. A later success
// does not clear the text, so error() speaks for the latest call only when that call returned
// false.
bool Spreadsheet::refuse(const QString& why) {
    error_ = why;
    return false;
}

// The selected range is kept: the same corners then apply to the new sheet.
bool Spreadsheet::select_sheet(int n) {
    if (n < 1 || n > sheet_count()) return refuse(QStringLiteral("there is no sheet %1").arg(n));
    sheet_ = n;
    return true;
}

bool Spreadsheet::name_sheet(const QString& name) {
    if (!workbook_.rename_sheet(sheet_, name)) return refuse(workbook_.error());
    return true;
}

// Both corners are replaced before the check, so after a bad address no range is selected and
// later edits are refused instead of landing on the range chosen before.
bool Spreadsheet::range_start(QStringView address) {
    start_ = parse_cell_address(address);
    end_ = start_;
    if (!start_) {
        return refuse(QStringLiteral("not a cell on the sheet: \"%1\"").arg(address.toString()));
    }
    return true;
}

// A bad address empties this corner only; start_ stays, and a following range_end with a good
// address completes the range again.
bool Spreadsheet::range_end(QStringView address) {
    end_ = parse_cell_address(address);
    if (!end_) {
        return refuse(QStringLiteral("not a cell on the sheet: \"%1\"").arg(address.toString()));
    }
    return true;
}

bool Spreadsheet::select_cell(int row, int column) {
    if (row < 1 || row > max_rows || column < 1 || column > max_columns) {
        start_.reset();
        end_.reset();
        return refuse(
            QStringLiteral("not a cell on the sheet: row %1, column %2").arg(row).arg(column));
    }
    start_ = CellAddress{row, column};
    end_ = start_;
    return true;
}

std::optional<CellRange> Spreadsheet::selected_range() {
    const std::optional<CellRange> range = current_range();
    if (!range) refuse(QStringLiteral("no range is selected"));
    return range;
}

std::optional<CellRange> Spreadsheet::current_range() const {
    if (!start_ || !end_) return std::nullopt;
    return range_between(*start_, *end_);
}

bool Spreadsheet::merge_range() {
    const std::optional<CellRange> range = selected_range();
    if (!range) return false;
    if (!sheet().merge(*range)) {
        return refuse(QStringLiteral("the range overlaps a merged range"));
    }
    return true;
}

bool Spreadsheet::write_range(const QString& text) {
    const std::optional<CellRange> range = selected_range();
    if (!range) return false;
    if (!sheet().write_range(*range, text)) {
        return refuse(QStringLiteral("the workbook holds no more texts"));
    }
    return true;
}

bool Spreadsheet::restyle(const StyleChange& change) {
    const std::optional<CellRange> range = selected_range();
    if (!range) return false;
    if (!sheet().restyle(*range, change)) {
        return refuse(QStringLiteral("the workbook holds no more fonts or cell formats"));
    }
    return true;
}

bool Spreadsheet::set_horizontal_alignment(HorizontalAlignment alignment) {
    // A value cast from outside the enumeration would spill into the XF's other bits.
    if (alignment > HorizontalAlignment::right) {
        return refuse(QStringLiteral("unknown alignment %1").arg(static_cast<int>(alignment)));
    }
    StyleChange change;
    change.alignment = alignment;
    return restyle(change);
}

bool Spreadsheet::set_wrap_text(bool wrap) {
    StyleChange change;
    change.wrap = wrap;
    return restyle(change);
}

bool Spreadsheet::set_column_width(double characters) {
    const std::optional<CellRange> range = selected_range();
    if (!range) return false;
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused too.
    if (!(characters >= 0 && characters <= max_column_width)) {
        return refuse(QStringLiteral("column width %1 is not between 0 and 255").arg(characters));
    }
    // Widths are kept in 1/256 of a character: 10.5 becomes 2688, and the limit of 255 gives
    // 65280, which still fits 16 bits.
    return sheet().set_column_width(*range,
                                    static_cast<std::uint16_t>(std::lround(characters * 256)));
}

bool Spreadsheet::set_row_height(double points) {
    const std::optional<CellRange> range = selected_range();
    if (!range) return false;
    if (!(points >= 0 && points <= max_row_height)) {
        return refuse(QStringLiteral("row height %1 is not between 0 and 409").arg(points));
    }
    // Heights are kept in twips, 20 to the point: 12.75 points become 255, the limit of 409
    // becomes 8180.
    return sheet().set_row_height(*range, static_cast<std::uint16_t>(std::lround(points * 20)));
}

bool Spreadsheet::set_font_colour(Rgb colour) {
    // Checked before the colour is looked up, since a new colour may need a palette entry and a
    // call without a range should not use one.
    if (!selected_range()) return false;
    const std::optional<std::uint16_t> index = workbook_.formats().colour_index(colour);
    if (!index) return refuse(QStringLiteral("the palette holds no more colours"));
    StyleChange change;
    change.colour = *index;
    return restyle(change);
}

bool Spreadsheet::set_font_size(double points) {
    // The size is checked before restyle looks for a range, so with both wrong error() names the
    // size.
    if (!(points >= min_font_size && points <= max_font_size)) {
        return refuse(QStringLiteral("font size %1 is not between 1 and 409").arg(points));
    }
    StyleChange change;
    change.font_height = static_cast<std::uint16_t>(std::lround(points * 20));
    return restyle(change);
}

bool Spreadsheet::set_font_emphasis(bool on) {
    StyleChange change;
    change.bold = on;
    return restyle(change);
}

bool Spreadsheet::save_workbook_as(const QString& path) {
    // Must come before save, which writes the active sheet's number into the file.
    workbook_.set_active_sheet(sheet_);
    if (!workbook_.save(path)) return refuse(workbook_.error());
    return true;
}

}  // namespace inspection::xls
