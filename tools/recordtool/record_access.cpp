/*
 * Opens record files for the commands and puts the outcome into words. read_checked_file is the
 * central path: it opens the file as untrusted, passes the records to the caller's function and
 * returns the field count, or explains the failure itself. Callers therefore only test the result
 * and choose an exit code. The naming functions turn a field count into the CSV header and the
 * layout's display name.
 */
#include "tools/recordtool/record_access.h"

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/record_kind.h"
#include "common/recordfile/unfinished_write.h"
#include "tools/recordtool/console.h"

namespace inspection::recordtool {

// Without a default label, a compiler can warn when a new OpenError has no text here.
// OpenError::none gives an empty string.
QString open_failure(OpenError error) {
    switch (error) {
        case OpenError::none:
            break;
        case OpenError::missing:
            return QStringLiteral("no such file");
        // The three causes share one answer, so the message leaves open which of them applies.
        case OpenError::not_record_file:
            return QStringLiteral(
                "cannot be opened: wrong password, not a record file, or a damaged file");
        case OpenError::wrong_layout:
            return QStringLiteral(
                       "wrong layout: a record file of neither %1 (kindergarten) nor %2 (preschool "
                       "class) fields")
                .arg(kindergarten_field_count)
                .arg(preschool_field_count);
        case OpenError::unreadable:
            return QStringLiteral("cannot be read");
        case OpenError::in_use:
            return QStringLiteral("in use: another program holds a lock on it; try again later");
    }
    return {};
}

QStringList field_names(int field_count) {
    QStringList names;
    // Counts from 1, as the field names do: a count of 20 gives m1 to m20, and 0 gives an empty
    // list.
    for (int n = 1; n <= field_count; ++n) names.append(field_name(n));
    return names;
}

// Any count other than the kindergarten one is called a preschool class, so pass only a count
// already accepted by run or read from an opened file.
QString layout_name(int field_count) {
    return field_count == kindergarten_field_count ? QStringLiteral("kindergarten")
                                                   : QStringLiteral("preschool class");
}

std::optional<int> read_checked_file(const QString& path, const QString& password,
                                     const std::function<void(const QStringList&)>& visit,
                                     const QString& suffix) {
    RecordEngine engine;
    const RecordKind* kind = nullptr;
    // On success kind points to the layout that matched; it stays null or unusable otherwise and
    // is read only at the end.
    const OpenError error = open_either_kind(engine, path, password, Trust::untrusted, kind);
    if (error != OpenError::none) {
        // The read-only open cannot roll a journal back, and fails as on a damaged file.
        const QString why = error != OpenError::missing && has_unfinished_write(path)
                                ? QStringLiteral(
                                      "an unfinished write (%1-journal); the next program that "
                                      "opens it for writing rolls it back")
                                      .arg(path)
                                : open_failure(error);
        tell(path, why + suffix);
        return std::nullopt;
    }
    // visit may already have received some records when this fails. Callers that collect or count
    // must discard what they have unless a field count comes back.
    if (!engine.for_each_record(visit)) {
        tell(path, QStringLiteral("damaged: a record cannot be read") + suffix);
        return std::nullopt;
    }
    return kind->field_count;
}

}  // namespace inspection::recordtool
