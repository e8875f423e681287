#include "bench/record_filling.h"

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/value_lists.h"
#include "common/recordfile/record_engine.h"
#include "support/sound_records.h"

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

QStringList checked_record(const bureau::BureauProgram& program, int number) {
    const RecordKind& kind = program.kind;
    const bool kindergartens = kind.field_count == kindergarten_field_count;
    QStringList fields =
        kindergartens ? test_support::sound_kindergarten(
                            QStringLiteral("青岚市第%1幼儿园").arg(number),
                            QStringLiteral("3702%1").arg(number, 5, 10, QLatin1Char('0')))
                      : test_support::sound_preschool_class(QStringLiteral("第%1班").arg(number));
    fields[kind.district - 1] = form_districts()[number % form_districts().size()];
    if (number % 10 == 0) {
        fields[(kindergartens ? kindergarten::girls : preschool::girls) - 1] =
            QStringLiteral("1000");
    }
    if (number % 25 == 0) fields[kind.district - 1] = QStringLiteral("外区");
    return fields;
}

QStringList earlier_checked_record(const bureau::BureauProgram& program, int number) {
    QStringList fields = checked_record(program, number);
    if (number % 20 == 0) {
        const bool kindergartens = program.kind.field_count == kindergarten_field_count;
        QString& children =
            fields[(kindergartens ? kindergarten::children : preschool::children) - 1];
        children = QString::number(children.toInt() / 10);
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
