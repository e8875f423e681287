#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/bureau/verdict_writer.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"

namespace inspection::bureau {

// A record as a display showed it: its file, and there its number, key and verdict.
struct ShownRecord {
    QString file;
    VerdictTarget target;
};

// What a display found at the position it was asked for.
struct DisplayedRecord {
    OpenError error = OpenError::none;  // the file did not open
    std::optional<QStringList> fields;  // the record's fields m1 to mN; none when there is none
};

// Why a display of file showed no record, for the officer.
QString no_record_text(const QString& file, const DisplayedRecord& displayed);

// How a query matched.
enum class QueryResult { found, not_found, unreadable };

// Where a bureau program is in its summary file: the file the next display opens, the position
// it shows and the record it showed last. The record shown is kept by its file and number, so
// that the verdict and the step question reach that record whatever commands ran since
// (an export closes every file, an archive display opens another one).
class SummaryBrowser {
public:
    // Keeps engine, layout and kind by reference: they must outlive the browser.
    SummaryBrowser(RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind);

    // A display's work on files: opens current_record_file, counts its records and reads
    // record browse_position, then points current_record_file back at the summary file. A
    // position outside the file reads its nearest record, record 1 or the last (and becomes that
    // position when the file is the summary file); an empty or unreadable file has none.
    DisplayedRecord read_record_at_position();

    // The record the last display showed; none after a display that showed none, or forget().
    const std::optional<ShownRecord>& shown() const { return shown_; }
    void forget_shown_record() { shown_.reset(); }

    // Whether the shown record has one of its verdict flags set, as stored in its file; none
    // when no record is shown or it cannot be read.
    std::optional<bool> shown_record_has_verdict();

    // Stores the verdict item (from 0) with the date of now into the shown record, and its
    // entry stamped now into the directory's verdict history, as store_verdicts does, while the
    // record still holds the verdict shown; the verdict stored is the one shown afterwards.
    // Nothing is written in either file unless stored, and write_failed when no record is shown
    // or it cannot be read.
    VerdictOutcome write_verdict(int item, const QDateTime& now);
    // The next display shows the shown record again, as it is stored now.
    void point_at_shown_record();

    // Searches the summary file for the first record whose name contains name_text, or, with
    // no name typed and a code field in the kind, whose code is exactly code_text. A match
    // becomes browse_position.
    QueryResult query(const QString& name_text, const QString& code_text);

    // The steps to the previous and next record: false, with the position unchanged, at the
    // first or last record.
    bool step_back();
    bool step_forward();

    // The file the next display opens, and the position it shows there.
    const QString& current_record_file() const { return current_record_file_; }
    int browse_position() const { return browse_position_; }
    // How many records the file the last display opened holds; 0 when it opened none.
    int browse_count() const { return browse_count_; }

    void point_at_summary_file();
    void point_at(const QString& file) { current_record_file_ = file; }
    void set_position(int position) { browse_position_ = position; }

private:
    // Opens the file of the shown record as the program's own (an archive is reopened writable)
    // and makes that record current.
    bool go_to_shown_record();

    RecordEngine& engine_;
    const ProgramLayout& layout_;
    const RecordKind& kind_;
    QString current_record_file_;
    int browse_position_ = 0;
    int browse_count_ = 0;
    std::optional<ShownRecord> shown_;
};

}  // namespace inspection::bureau
