#include "common/bureau/verdict_history.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "common/record/field_range.h"
#include "common/record/value_lists.h"
#include "common/text/held_text.h"
#include "common/text/shared_texts.h"

namespace inspection::bureau {
namespace {

// Field numbers start at 1 and list positions at 0, so time (1) is read from position 0. A
// position the entry lacks gives an empty text.
QString field(const QStringList& entry, VerdictHistoryField which) {
    return entry.value(static_cast<int>(which) - 1);
}

// The time of a stored entry, read by hand: QDateTime::fromString with a format costs tens of
// microseconds, which a season's history of tens of thousands of entries would feel. Invalid for
// a text that is not a time in verdict_time_format.
QDateTime stored_time(QStringView text) {
    // The exact length, 19 characters, keeps every index below within the text.
    if (text.size() != verdict_time_format.size()) return {};
    // The places of the separators: two dashes, the space and two colons.
    for (const qsizetype at : {4, 7, 10, 13, 16}) {
        if (text[at] != verdict_time_format[at]) return {};
    }
    const auto number = [text](qsizetype at, qsizetype length) {
        bool ok = false;
        const int value = text.mid(at, length).toInt(&ok);
        return ok ? value : -1;
    };
    // QDate and QTime check the ranges, so 30 February or hour 24 is refused although its digits
    // read well.
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!day.isValid() || !time.isValid()) return {};
    return QDateTime(day, time);
}

// The text of the verdict item, empty for none.
QString verdict_text(std::optional<int> item) {
    return item ? verdict_items().value(*item) : QString();
}

}  // namespace

QString verdict_history_file(const ProgramLayout& layout) {
    return QDir(layout.dir()).filePath(verdict_history_file_name.toString());
}

QString verdict_time_text(const QDateTime& time) { return time.toString(verdict_time_format); }

// Kinds are told apart by address, not content: a copy of the kindergarten kind would count as
// "pssummary".
QString verdict_program(const RecordKind& kind) {
    return &kind == &kindergarten_kind() ? QStringLiteral("kgsummary")
                                         : QStringLiteral("pssummary");
}

// Time and user are settled once here, so all entries appended through one object share them. The
// engine and kind are kept as references and must outlive it.
VerdictHistory::VerdictHistory(RecordEngine& engine, const ProgramLayout& layout,
                               const RecordKind& kind, const QDateTime& time)
    : engine_(engine),
      kind_(kind),
      time_(verdict_time_text(time)),
      user_(computer_user_name()),
      file_(engine, verdict_history_file(layout), layout.password(), verdict_history_field_count) {}

bool VerdictHistory::append(int item, const QString& date) {
    const auto stored = [this](int number) { return engine_.read_field(number); };
    // The values must stand in the order of VerdictHistoryField, since they are stored by
    // position. The verdict before is worked out from the current record's fields, so this has to
    // run before the new verdict is written there.
    return file_.append_record({
        time_,
        user_,
        verdict_program(kind_),
        engine_.read_field(kind_.duplicate_key),
        engine_.read_field(kind_.name),
        engine_.read_field(kind_.district),
        verdict_text(chosen_item(kind_.verdicts, stored)),
        verdict_text(item),
        date,
    });
}

VerdictHistoryRead read_verdict_history(const ProgramLayout& layout) {
    const QString path = verdict_history_file(layout);
    if (!QFileInfo::exists(path)) return {};
    RecordEngine engine;
    VerdictHistoryRead read;
    read.error = engine.open_record_file(path, {}, layout.password(), verdict_history_field_count);
    if (read.error != OpenError::none) return read;
    // The users, programs, districts, verdicts and dates repeat from entry to entry: one string
    // each, shared by the entries.
    SharedTexts texts;
    const bool complete = engine.for_each_record([&](const QStringList& entry) {
        using enum VerdictHistoryField;
        const auto shared = [&](VerdictHistoryField at) { return texts.shared(field(entry, at)); };
        read.entries.push_back({
            .time = stored_time(field(entry, time)),
            .user = shared(user),
            .program = shared(program),
            .key = held_text(field(entry, key)),
            .name = held_text(field(entry, name)),
            .district = shared(district),
            .before = shared(before),
            .after = shared(after),
            .date = shared(date),
        });
    });
    if (!complete) return {OpenError::not_record_file, {}};
    // Entries are appended as verdicts are given: the last is the newest, whatever the clock
    // said.
    std::reverse(read.entries.begin(), read.entries.end());
    return read;
}

}  // namespace inspection::bureau
