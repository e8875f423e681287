#pragma once

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <vector>

#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "tools/screenshot_support/example_record.h"

namespace inspection::screenshots {

// The example kindergarten or class made into the n-th of a season, in a district; a few of them
// carry the slips the rules find.
inline QStringList season_unit(bool kindergartens, int n, const QString& district) {
    QStringList record = kindergartens ? example_record : example_class;
    const QStringList places{QStringLiteral("海滨"),   QStringLiteral("山东头"),
                             QStringLiteral("浮山"),   QStringLiteral("湛山"),
                             QStringLiteral("八大关"), QStringLiteral("太平角")};
    const QString place = places[n % places.size()];
    if (kindergartens) {
        record[kindergarten::district - 1] = district;
        record[kindergarten::name - 1] = QStringLiteral("青岚市%1%2幼儿园").arg(district, place);
        record[kindergarten::code - 1] = QStringLiteral("3702%1").arg(n, 5, 10, QLatin1Char('0'));
        record[kindergarten::children - 1] = QString::number(300 + 12 * n);
        record[kindergarten::senior_class - 1] = QString::number(100 + 4 * n);
        record[kindergarten::middle_class - 1] = QString::number(100 + 4 * n);
        record[kindergarten::junior_class - 1] = QString::number(100 + 4 * n);
        // Slips: classes that do not add up to the children, more girls than children.
        if (n % 5 == 2) record[kindergarten::junior_class - 1] = QString::number(90 + 4 * n);
        if (n % 7 == 3) record[kindergarten::girls - 1] = QString::number(400 + 12 * n);
    } else {
        record[preschool::district - 1] = district;
        record[preschool::name - 1] = QStringLiteral("青岚市%1%2小学学前班").arg(district, place);
        record[preschool::children - 1] = QString::number(40 + n);
        if (n % 5 == 2) record[preschool::girls - 1] = QString::number(60 + n);
    }
    // Most have their verdict already, some not yet.
    const RecordKind& kind = kindergartens ? kindergarten_kind() : preschool_kind();
    for (int flag = kind.verdicts.first; flag <= kind.verdicts.last; ++flag) {
        record[flag - 1] = QString();
    }
    record[kind.verdict_date - 1] = QString();
    if (n % 4 != 0) {
        record[kind.verdicts.first - 1 + n % 3] = QStringLiteral("1");
        record[kind.verdict_date - 1] =
            QStringLiteral("%1年6月%2日").arg(QDate::currentDate().year()).arg(1 + n % 20);
    }
    return record;
}

inline bool make_season_file(const ProgramLayout& layout, const QString& path,
                             const std::vector<QStringList>& records) {
    RecordEngine engine;
    if (!create_record_file(path, layout.password(), layout.field_count())) return false;
    if (layout.open(engine, path) != OpenError::none) return false;
    for (const QStringList& record : records) {
        if (!engine.append_record(record)) return false;
    }
    engine.close_all_record_files();
    return true;
}

// Lays out a program directory in dir for a season of year: a summary that holds a few units
// already and last year's archive in 历年数据; and in submissions this year's files, one per
// district, some of their units in the summary already, and one file that is no record file.
// False when something could not be written.
inline bool lay_out_example_season(const QString& dir, const QString& submissions,
                                   bool kindergartens, int year) {
    const int field_count = kindergartens ? kindergarten_field_count : preschool_field_count;
    const ProgramLayout layout(dir, field_count);
    const QStringList districts{QStringLiteral("市直"), QStringLiteral("甲区"),
                                QStringLiteral("乙区"), QStringLiteral("丙开发区")};
    std::vector<QStringList> summary;
    std::vector<QStringList> last_year;
    for (int n = 1; n <= 6; ++n) summary.push_back(season_unit(kindergartens, n, districts[n % 4]));
    for (int n = 3; n <= 18; ++n) {
        QStringList record = season_unit(kindergartens, n, districts[n % 4]);
        const int children = kindergartens ? kindergarten::children : preschool::children;
        record[children - 1] = QString::number(record[children - 1].toInt() - 20);
        last_year.push_back(record);
    }
    if (!QDir().mkpath(layout.archive_dir()) || !QDir().mkpath(layout.data_dir()) ||
        !make_season_file(layout, layout.base_record_file(), summary) ||
        !make_season_file(layout,
                          layout.in_archive_dir(QStringLiteral("%1年汇总.edb").arg(year - 1)),
                          last_year)) {
        return false;
    }
    for (int file = 0; file < districts.size(); ++file) {
        std::vector<QStringList> records;
        for (int n = 5 + 3 * file; n < 8 + 3 * file; ++n) {
            records.push_back(season_unit(kindergartens, n, districts[file]));
        }
        const QString name = QStringLiteral("%1年%2上报.edb").arg(year).arg(districts[file]);
        if (!make_season_file(layout, QDir(submissions).filePath(name), records)) return false;
    }
    QFile note(QDir(submissions).filePath(QStringLiteral("%1年说明.edb").arg(year)));
    return note.open(QIODevice::WriteOnly) && note.write("这不是数据文件") > 0;
}

}  // namespace inspection::screenshots
