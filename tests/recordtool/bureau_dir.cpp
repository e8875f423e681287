/*
 * Fills a program directory with labelled record files and reads the records of such files back.
 * The list that the layout returns is what the reading takes, so both agree on paths and field
 * counts. Its order matters, as the layout picks files by index. A step that fails is reported
 * through EXPECT, so the layout still runs on and returns the whole list.
 */
#include "recordtool/bureau_dir.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>

#include "common/bureau/verdict_history.h"
#include "common/record/program_layout.h"

namespace inspection::test_support {
namespace {

// Numbers start at 1: the prefix 本年 with a count of 3 gives 本年1-m to 本年3-m.
std::vector<Record> labelled(const RecordKind& kind, const QString& prefix, int count) {
    std::vector<Record> records;
    for (int n = 1; n <= count; ++n) {
        Record record = numbered_record(prefix + QStringLiteral("%1-m").arg(n), kind.field_count);
        // The verdict flags stay empty, as in a record that no verdict was given yet.
        for (int flag = kind.verdicts.first; flag <= kind.verdicts.last; ++flag) {
            field(record, flag).clear();
        }
        records.push_back(record);
    }
    return records;
}

}  // namespace

std::vector<DirRecordFile> lay_out_bureau_dir(const TemporaryProgramDir& program,
                                              const RecordKind& kind) {
    const int fields = kind.field_count;
    const QString password = program.password();
    // Indexes 0 to 2 are made one by one below and the loop from 3 makes the rest, so further
    // archives belong at the end.
    const std::vector<DirRecordFile> files = {
        {base_record_file_name.toString(), fields},
        {statistics_file_name.toString(), fields},
        {bureau::verdict_history_file_name.toString(), bureau::verdict_history_field_count},
        {QStringLiteral("历年数据/2023年甲区汇总数据库.edb"), fields},
        {QStringLiteral("历年数据/早年/2015年甲区汇总数据库.edb"), fields},
        {QStringLiteral("数据/2024年甲区汇总数据库.edb"), fields},
        {QStringLiteral("备份/基础库-20240601-093000.edb"), fields},
    };
    EXPECT_TRUE(write_records(program.local_record_file(), password,
                              labelled(kind, QStringLiteral("本年"), 3), fields));
    // Must follow the writing of the summary, whose records it needs; the history at index 2 comes
    // from this call.
    EXPECT_TRUE(give_verdict(program.path(), kind, 2, 0, QDate(2024, 6, 1)));
    EXPECT_TRUE(make_record_file(program.file(files[1].relative), password,
                                 labelled(kind, QStringLiteral("统计"), 12), fields));
    // Makes 历年数据 on the way, so both archive levels exist before the loop.
    EXPECT_TRUE(QDir(program.path()).mkpath(QStringLiteral("历年数据/早年")));
    EXPECT_TRUE(QDir(program.path()).mkpath(backup_dir_name.toString()));
    for (size_t n = 3; n < files.size(); ++n) {
        // With the path as prefix, records of different files differ and a mix-up shows.
        EXPECT_TRUE(make_record_file(program.file(files[n].relative), password,
                                     labelled(kind, files[n].relative, 2), fields));
    }
    write_bytes(program.file(QStringLiteral("数据/2024年汇总表.xls")), "workbook bytes");
    return files;
}

std::vector<std::optional<std::vector<Record>>> records_of(const TemporaryProgramDir& program,
                                                           const std::vector<DirRecordFile>& files,
                                                           const QString& password) {
    std::vector<std::optional<std::vector<Record>>> records;
    for (const DirRecordFile& file : files) {
        // A failed read adds an empty optional, so entry n still belongs to files[n].
        records.push_back(read_records(program.file(file.relative), password, file.field_count,
                                       Trust::untrusted));
    }
    return records;
}

}  // namespace inspection::test_support
