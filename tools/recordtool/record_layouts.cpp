/*
 * Keeps the one table of record layouts and answers from it: the name for a field count, a phrase
 * listing the layouts, and the opening of a file whose layout is not known beforehand.
 */
#include "tools/recordtool/record_layouts.h"

#include <QStringList>

#include "common/bureau/verdict_history.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"

namespace inspection::recordtool {

const std::vector<RecordLayout>& record_layouts() {
    static const std::vector<RecordLayout> layouts = {
        {kindergarten_field_count, QStringLiteral("kindergarten")},
        {preschool_field_count, QStringLiteral("preschool class")},
        {bureau::verdict_history_field_count, QStringLiteral("verdict history")},
    };
    return layouts;
}

QString layout_name(int field_count) {
    for (const RecordLayout& layout : record_layouts()) {
        if (layout.field_count == field_count) return layout.name;
    }
    return {};
}

QString layouts_in_words() {
    QStringList words;
    for (const RecordLayout& layout : record_layouts()) {
        words.append(QStringLiteral("%1 (%2)").arg(layout.field_count).arg(layout.name));
    }
    // Split off so that "nor" precedes it instead of a comma; takeLast needs a non-empty list,
    // which the fixed table gives.
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" nor ") + last;
}

OpenError open_any_layout(RecordEngine& engine, const QString& path, const QString& password,
                          Trust trust, int& field_count) {
    // Only wrong_layout leads on to the next field count; any other error ends the search at once.
    // A 9-field file is tried as 50 and 20 first, and field_count stays untouched on failure.
    for (const RecordLayout& layout : record_layouts()) {
        const OpenError error =
            engine.open_record_file(path, QString(), password, layout.field_count, trust);
        if (error == OpenError::none) field_count = layout.field_count;
        if (error != OpenError::wrong_layout) return error;
    }
    return OpenError::wrong_layout;
}

}  // namespace inspection::recordtool
