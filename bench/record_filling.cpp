/*
 * Builds the field lists of made-up records and writes a run of them to a new record file. Both
 * makers derive their values from the kind and the record number, so the same run can be made
 * again. fill_record_file asks its callback for one record at a time and appends it before asking
 * for the next.
 */
#include "bench/record_filling.h"

#include "common/record/value_lists.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bench {

QStringList numbered_record(const RecordKind& kind, int number) {
    QStringList fields;
    for (int n = 1; n <= kind.field_count; ++n) {
        fields.append(QStringLiteral("%1-%2").arg(number).arg(n));
    }
    // Field numbers count from 1, list positions from 0. These values replace the numbered texts
    // set above.
    fields[kind.district - 1] = QStringLiteral("甲区");
    fields[kind.name - 1] = QStringLiteral("青岚市第%1幼儿园").arg(number);
    if (kind.code) {
        fields[*kind.code - 1] = QStringLiteral("3702%1").arg(number, 5, 10, QLatin1Char('0'));
    }
    return fields;
}

QStringList summary_like_record(const bureau::BureauProgram& program, int number) {
    const RecordKind& kind = program.kind;
    QStringList fields(kind.field_count);
    fields[kind.district - 1] = form_districts()[number % form_districts().size()];
    fields[kind.name - 1] = QStringLiteral("青岚市第%1幼儿园").arg(number);
    if (kind.code) {
        fields[*kind.code - 1] = QStringLiteral("3702%1").arg(number, 5, 10, QLatin1Char('0'));
    }
    const int first_flag = program.kind.totalled.first;
    // Record 7 sets the second flag, as 7 % 3 is 1; the other two stay empty.
    fields[first_flag + number % 3 - 1] = QStringLiteral("1");
    for (int n = first_flag + 3; n <= kind.field_count; ++n) {
        // Record 40 gets "313.5" in field 10: 1240 + 70 is 1310, less 997.
        fields[n - 1] = QString::number((number * 31 + n * 7) % 997) + QStringLiteral(".5");
    }
    return fields;
}

bool fill_record_file(const ProgramLayout& layout, const QString& path, int first, int count,
                      const std::function<QStringList(int number)>& record) {
    RecordEngine engine;
    if (!create_record_file(path, layout.password(), layout.field_count()) ||
        layout.open(engine, path) != OpenError::none) {
        return false;
    }
    RecordTransaction transaction(engine);
    for (int number = first; number < first + count; ++number) {
        // Returning here skips the commit.
        if (!engine.append_record(record(number))) return false;
    }
    return transaction.commit();
}

}  // namespace inspection::bench
