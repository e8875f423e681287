#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// The record of every verdict given in a program directory, kept beside the summary file and
// written in the same commit as each verdict, so that a verdict and its entry exist only
// together. Made when the first verdict is given.
inline constexpr QStringView verdict_history_file_name = u"年检记录.edb";

// How an entry's time is stored, to the second.
inline constexpr QStringView verdict_time_format = u"yyyy-MM-dd HH:mm:ss";

// The fields of an entry, in the file's field order.
enum class VerdictHistoryField {
    time = 1,  // in verdict_time_format
    user,
    program,
    key,  // the record's code, or its name where the kind has no code
    name,
    district,
    before,  // the verdict item's text; empty when the record had none
    after,
    date,  // the verdict date as stored in the record
};
inline constexpr int verdict_history_field_count = static_cast<int>(VerdictHistoryField::date);

// One verdict given.
struct VerdictEntry {
    QDateTime time;
    QString user;
    QString program;
    QString key;
    QString name;
    QString district;
    QString before;
    QString after;
    QString date;
};

QString verdict_history_file(const ProgramLayout& layout);

// An entry's time as the history stores and shows it: yyyy-MM-dd HH:mm:ss.
QString verdict_time_text(const QDateTime& time);

// The name the computer knows the officer by: the login name, "未知用户" when none can be found.
QString computer_user_name();

// The program that keeps summaries of the kind: "kgsummary" or "pssummary".
QString verdict_program(const RecordKind& kind);

// The history joined to the engine's current file for one verdict command; made before the
// command's RecordTransaction, which it must outlive.
class VerdictHistory {
public:
    VerdictHistory(RecordEngine& engine, const ProgramLayout& layout, const RecordKind& kind,
                   const QDateTime& time);

    // Why the history could not be joined: then nothing of the command may be written.
    OpenError error() const { return file_.error(); }
    // Appends the entry of the verdict item (from 0) and date text that are about to be stored
    // into the current record, which still holds the verdict before; inside the transaction.
    bool append(int item, const QString& date);

private:
    RecordEngine& engine_;
    const RecordKind& kind_;
    QString time_;
    QString user_;
    AttachedRecordFile file_;
};

// The entries of the directory's history, newest first. A directory where no verdict was given
// has none; error says why a history file that exists could not be read.
struct VerdictHistoryRead {
    OpenError error = OpenError::none;
    std::vector<VerdictEntry> entries;
};
VerdictHistoryRead read_verdict_history(const ProgramLayout& layout);

}  // namespace inspection::bureau
