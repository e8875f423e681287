#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "common/recordfile/record_engine.h"

namespace inspection {

// The files and folders of a program directory. Every program keeps its record file there, the
// bureau programs also their statistics file; exports and workbooks go to 数据, year archives to
// 历年数据. A program started on a directory it was given (--dir, --per-user) makes what the
// directory lacks, never replacing anything; started in the directory of its executable it creates
// no record file.
inline constexpr QStringView base_record_file_name = u"基础库.edb";
inline constexpr QStringView statistics_file_name = u"统计库.edb";
inline constexpr QStringView data_dir_name = u"数据";
inline constexpr QStringView archive_dir_name = u"历年数据";
// The bureau programs' copies of their summary file, taken before it is emptied; made when
// first needed.
inline constexpr QStringView backup_dir_name = u"备份";

// One program's directory and record layout, and the way it opens record files: always with
// the directory's record_password, its own files as its own, files from elsewhere (imports,
// archives) read-only and checked.
class ProgramLayout {
public:
    ProgramLayout(const QString& dir, int field_count) : dir_(dir), field_count_(field_count) {}

    const QString& dir() const { return dir_; }
    int field_count() const { return field_count_; }

    QString base_record_file() const;
    QString statistics_file() const;
    QString data_dir() const;
    QString archive_dir() const;
    QString backup_dir() const;
    // A file in 数据 or in 历年数据.
    QString in_data_dir(const QString& name) const;
    QString in_archive_dir(const QString& name) const;
    // The archive of a year: the first file "<year>年*.edb" of 历年数据 in name order.
    std::optional<QString> year_archive(int year) const;
    // The years that have an archive in 历年数据 (a file "<Y>年*.edb"), in ascending order.
    std::vector<int> archive_years() const;
    // The archive of the latest year that has one: the highest year Y of a file "<Y>年*.edb" in
    // 历年数据, and of that year the file year_archive picks.
    std::optional<QString> latest_year_archive() const;
    // The same among the years before year.
    std::optional<QString> latest_year_archive_before(int year) const;

    // The directory's record_password, read from 设置.ini each time so that a changed setting
    // holds at once.
    QString password() const;

    // Opens path under alias with this layout and makes it current.
    OpenError open(RecordEngine& engine, const QString& path, const QString& alias = {},
                   Trust trust = Trust::own) const;
    OpenError open_from_outside(RecordEngine& engine, const QString& path,
                                const QString& alias = {}) const {
        return open(engine, path, alias, Trust::untrusted);
    }

private:
    QString dir_;
    int field_count_;
};

// Copies the program's record file as name into 数据, to be passed on, and then into 历年数据, as
// the year's archive, each replacing a file of that name at once. False, with nothing written
// anywhere, when name is not a safe file name or the copy into 数据 fails; the archive copy is a
// convenience for the year commands and its failure is not reported.
bool export_record_file(RecordEngine& engine, const ProgramLayout& layout, const QString& name);

}  // namespace inspection
