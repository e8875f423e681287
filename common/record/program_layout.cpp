/*
 * Maps one program directory to the paths of its files and folders, finds year archives by their
 * file names, and opens and exports record files. Paths are composed from the stored directory on
 * each call, and the path methods create nothing. The latest archive is found in two steps:
 * archive_years lists the years, then year_archive picks the file for the last of them.
 */
#include "common/record/program_layout.h"

#include <set>

#include <QDir>
#include <QRegularExpression>

#include "common/files/first_match.h"
#include "common/files/program_dir.h"
#include "common/files/safe_file_name.h"
#include "common/settings/record_password.h"

namespace inspection {

QString ProgramLayout::base_record_file() const {
    return path_in(dir_, base_record_file_name.toString());
}

QString ProgramLayout::statistics_file() const {
    return path_in(dir_, statistics_file_name.toString());
}

QString ProgramLayout::data_dir() const { return path_in(dir_, data_dir_name.toString()); }

QString ProgramLayout::archive_dir() const { return path_in(dir_, archive_dir_name.toString()); }

QString ProgramLayout::backup_dir() const { return path_in(dir_, backup_dir_name.toString()); }

QString ProgramLayout::in_data_dir(const QString& name) const { return path_in(data_dir(), name); }

QString ProgramLayout::in_archive_dir(const QString& name) const {
    return path_in(archive_dir(), name);
}

std::optional<QString> ProgramLayout::year_archive(int year) const {
    const std::optional<QString> name =
        first_match(archive_dir(), QString::number(year) + QStringLiteral("年*.edb"));
    if (!name) return std::nullopt;
    return in_archive_dir(*name);
}

std::vector<int> ProgramLayout::archive_years() const {
    // At most nine digits, so the largest value, 999999999, fits an int. A leading zero is barred,
    // so QString::number gives back the same digits when year_archive builds its pattern.
    static const QRegularExpression archive_name(QStringLiteral("^([1-9][0-9]{0,8})年.*\\.edb$"));
    // The set merges several archives of one year and keeps the years ascending, which
    // latest_year_archive relies on when it takes the last.
    std::set<int> years;
    // A missing folder gives an empty list and so no years.
    for (const QString& name : QDir(archive_dir()).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = archive_name.match(name);
        bool number = false;
        const int year = match.hasMatch() ? match.captured(1).toInt(&number) : 0;
        if (number) years.insert(year);
    }
    return {years.begin(), years.end()};
}

std::optional<QString> ProgramLayout::latest_year_archive() const {
    const std::vector<int> years = archive_years();
    if (years.empty()) return std::nullopt;
    return year_archive(years.back());
}

QString ProgramLayout::password() const { return record_password(dir_); }

OpenError ProgramLayout::open(RecordEngine& engine, const QString& path, const QString& alias,
                              Trust trust) const {
    return engine.open_record_file(path, alias, password(), field_count_, trust);
}

bool export_record_file(RecordEngine& engine, const ProgramLayout& layout, const QString& name) {
    const QString source = layout.base_record_file();
    // The order matters: an unsafe name is rejected before it becomes part of a target path.
    if (!is_safe_file_name(name) || !engine.copy_record_file(source, layout.in_data_dir(name))) {
        return false;
    }
    engine.copy_record_file(source, layout.in_archive_dir(name));
    return true;
}

}  // namespace inspection
