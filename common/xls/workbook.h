#pragma once

#include "common/xls/cell_formats.h"
#include "common/xls/shared_strings.h"
#include "common/xls/worksheet.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace inspection::xls {

// Whether a text may name a sheet: 1 to 31 characters, none of : \ / ? * [ ], not starting or
// ending with an apostrophe.
bool is_valid_sheet_name(const QString& name);

// An Excel 97-2003 workbook (BIFF8 in a compound file) built in memory and written in one go.
// Sheets count from 1, as the sheet tabs do; rows and columns count from 1, as in the
// spreadsheet's own A1 addresses.
class Workbook {
public:
    Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;
    ~Workbook();

    // Adds a sheet at the end; false when the name is not valid or another sheet has it,
    // ignoring case.
    bool add_sheet(const QString& name);
    bool rename_sheet(int number, const QString& name);
    int sheet_count() const { return static_cast<int>(sheets_.size()); }
    Worksheet& sheet(int number) { return *sheets_[number - 1]; }
    const Worksheet& sheet(int number) const { return *sheets_[number - 1]; }
    // The sheet shown when the file is opened.
    void set_active_sheet(int number) { active_ = number; }
    // Makes room for about this many more cell texts; a writer that knows how many cells it
    // will fill saves the string table's growing.
    void reserve_texts(std::size_t texts) { parts_->strings.reserve(texts); }
    CellFormats& formats() { return parts_->formats; }
    const CellFormats& formats() const { return parts_->formats; }

    // The whole file; empty when the workbook cannot be written (no sheet, too large).
    QByteArray file_bytes();
    // Writes the file to a temporary file beside path and renames it into place, so path holds
    // either its old content or the whole workbook. False, with nothing written, when that
    // fails (for instance the directory is missing).
    bool save(const QString& path);
    // Why the last refused operation was refused.
    const QString& error() const { return error_; }

private:
    struct Parts {
        SharedStrings strings;
        CellFormats formats;
    };
    // except: the number of a sheet whose name does not count, or 0.
    bool name_taken(const QString& name, int except) const;
    bool check_sheet_name(const QString& name, int except);
    void write_globals(ByteBuffer& out, std::vector<qsizetype>& sheet_offsets,
                       const std::vector<std::uint32_t>& file_index, std::uint32_t unique,
                       std::uint32_t references) const;

    std::unique_ptr<Parts> parts_;
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    int active_ = 1;
    QString error_;
};

}  // namespace inspection::xls
