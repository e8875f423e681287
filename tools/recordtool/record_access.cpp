/*
 * Gives the commands a common way to read a record file: open it as untrusted, visit every record
 * and turn a failure into one line on standard error. The field count comes back only when the
 * whole file was read, so callers need no message of their own. The wording of open failures is
 * shared with load, which also opens its file itself.
 */
#include "tools/recordtool/record_access.h"

#include "common/recordfile/unfinished_write.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/record_layouts.h"

namespace inspection::recordtool {

QString open_failure(OpenError error) {
    // There is no default label, so a compiler can warn when OpenError gains a value; none leaves
    // the switch and gives an empty text.
    switch (error) {
        case OpenError::none:
            break;
        case OpenError::missing:
            return QStringLiteral("no such file");
        case OpenError::not_record_file:
            return QStringLiteral(
                "cannot be opened: wrong password, not a record file, or a damaged file");
        case OpenError::wrong_layout:
            return QStringLiteral("wrong layout: a record file of neither %1 fields")
                .arg(layouts_in_words());
        case OpenError::unreadable:
            return QStringLiteral("cannot be read");
        case OpenError::in_use:
            return QStringLiteral("in use: another program holds a lock on it; try again later");
    }
    return {};
}

QStringList field_names(int field_count) {
    QStringList names;
    // Names count from 1, so 20 fields end at m20, not m19.
    for (int n = 1; n <= field_count; ++n) names.append(field_name(n));
    return names;
}

std::optional<int> read_checked_file(const QString& path, const QString& password,
                                     const std::function<void(const QStringList&)>& visit,
                                     const QString& suffix) {
    RecordEngine engine;
    int field_count = 0;
    const OpenError error = open_any_layout(engine, path, password, Trust::untrusted, field_count);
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
    // When this fails, visit may already have seen the records before the damaged one, so callers
    // must not use what they gathered until a field count is returned.
    if (!engine.for_each_record(visit)) {
        tell(path, QStringLiteral("damaged: a record cannot be read") + suffix);
        return std::nullopt;
    }
    return field_count;
}

}  // namespace inspection::recordtool
