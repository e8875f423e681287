/*
 * Runs the record tool through run_recordtool with arguments, bytes for standard input and, in the
 * disk test, a file size limit, then judges the exit code, both output streams and the files left
 * behind. Record files are made with the support helpers or the tool itself, and read back with
 * read_records, so that what load and rekey wrote is checked by more than the tool's own dump.
 * Many tests of refusals take the file's bytes before the run and compare them afterwards, which
 * shows a change even where the records still read the same. The helpers up here build matching
 * pairs of records and CSV text, so one sample serves both as input and as expected output.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

#include "common/bureau/verdict_history.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/record/program_layout.h"
#include "common/record/record_kind.h"
#include "common/record/value_lists.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "recordtool/bureau_dir.h"
#include "recordtool/recordtool_run.h"
#include "support/file_protection.h"
#include "support/full_disk.h"
#include "support/held_lock.h"
#include "support/record_files.h"

namespace inspection {
namespace {

using test_support::directory_entries;
using test_support::file_bytes;
using test_support::make_record_file;
using test_support::numbered_record;
using test_support::read_records;
using test_support::write_bytes;
using Records = std::vector<test_support::Record>;

constexpr int exit_ok = test_support::recordtool_ok;
constexpr int exit_usage = test_support::recordtool_usage;
constexpr int exit_refused = test_support::recordtool_refused;
constexpr int exit_bad_input = test_support::recordtool_bad_input;
constexpr int exit_write_failed = test_support::recordtool_write_failed;

using test_support::run_recordtool;
using ToolRun = test_support::RecordToolRun;

// Records whose field n holds a label with n, long enough to fill many pages.
Records labelled_records(int count, int field_count) {
    // Counts from 1, so the first label reads 第1条记录的字段m. A count of 0 gives no records, which the
    // check test uses for a file that holds only its layout.
    Records records;
    for (int r = 1; r <= count; ++r) {
        records.push_back(numbered_record(QStringLiteral("第%1条记录的字段m").arg(r), field_count));
    }
    return records;
}

// Joins the names with commas and ends the line as dump does: header_line(3) is "m1,m2,m3\r\n".
// Another prefix gives a header of the right length with the wrong names, as the case of capital
// letters needs.
QByteArray header_line(int field_count, const char* prefix = "m") {
    QByteArrayList names;
    for (int n = 1; n <= field_count; ++n) names.append(prefix + QByteArray::number(n));
    return names.join(',') + "\r\n";
}

// A CSV line whose first field is written as given and whose other fields are empty.
QByteArray line_of(const QByteArray& first, int field_count, const QByteArray& end = "\r\n") {
    // A line of n fields has n - 1 commas, so line_of("a", 3) is "a,,\r\n". The first field goes
    // in without any quoting, which lets callers pass malformed text; field_count must be at least
    // 1.
    return first + QByteArray(field_count - 1, ',') + end;
}

class RecordToolTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // A program directory of its own whose 设置.ini names the password.
    QString settings_dir(const QString& password) {
        // The counter gives each call a directory of its own (程序1, 程序2), so two passwords used in
        // one test never meet in the same 设置.ini.
        const QString dir = settings_root_.filePath(QStringLiteral("程序%1").arg(++settings_dirs_));
        QDir().mkpath(dir);
        QSettings settings(dir + QStringLiteral("/") + settings_file_name(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("record_password"), password);
        // Puts the setting on disk before the path is handed out, since the tool reads it from the
        // file and not from this object.
        settings.sync();
        return dir;
    }

    QTemporaryDir dir_;

private:
    // Kept apart from dir_, because several tests compare the entries of dir_ with an exact list
    // and a settings directory in there would make them fail.
    QTemporaryDir settings_root_;
    int settings_dirs_ = 0;
};

// A stored text and how a CSV field holds it with the least quoting.
struct Encoded {
    QString text;
    QByteArray csv;
};

// A field is quoted only when it holds a comma, a quote, a carriage return or a line feed, and a
// quote inside is doubled: say "hi" becomes "say ""hi""". The full-width comma ， separates
// nothing, and spaces at the ends are plain text, so those samples stay unquoted. The pairs must
// keep this least form, or the byte comparison with dump fails.
const std::vector<Encoded>& encoded_samples() {
    // Built once and kept for the whole run, so the reference returned stays valid and sample_file
    // can hold references into it.
    static const std::vector<Encoded> samples = {
        {QStringLiteral("plain"), "plain"},
        {QString(), ""},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("say \"hi\""), "\"say \"\"hi\"\"\""},
        {QStringLiteral("\""), "\"\"\"\""},
        {QStringLiteral("line1\nline2"), "\"line1\nline2\""},
        {QStringLiteral("crlf\r\nend"), "\"crlf\r\nend\""},
        {QStringLiteral("幼儿园，甲区"), QStringLiteral("幼儿园，甲区").toUtf8()},
        {QStringLiteral("2015年3月8日"), QStringLiteral("2015年3月8日").toUtf8()},
        {QStringLiteral(" padded "), " padded "},
        {QStringLiteral(","), "\",\""},
        {QStringLiteral("'=1+2"), "'=1+2"},
    };
    return samples;
}

// Records drawn from the samples, and the CSV that dump must write for them.
struct SampleFile {
    Records records;
    QByteArray rows;  // without the header
};

SampleFile sample_file(int record_count, int field_count) {
    const auto& samples = encoded_samples();
    SampleFile file;
    for (int r = 0; r < record_count; ++r) {
        QStringList fields;
        QByteArrayList cells;
        for (int n = 1; n <= field_count; ++n) {
            // Shifts the start by 7 samples from row to row. With 12 samples, row 0 begins at
            // index 1 and row 1 at index 8, and since 7 and 12 share no factor, 12 rows pass
            // before a start repeats. A row of 12 or more fields holds every sample, which both
            // the 20 and the 50 field layouts reach.
            const Encoded& sample = samples[(r * 7 + n) % samples.size()];
            fields.append(sample.text);
            cells.append(sample.csv);
        }
        file.records.push_back(fields);
        file.rows += cells.join(',') + "\r\n";
    }
    return file;
}

TEST_F(RecordToolTest, CreateLoadDumpRoundTripKeepsEveryText) {
    for (const int field_count : {kindergarten_field_count, preschool_field_count}) {
        SCOPED_TRACE(field_count);
        const QString file = path(QStringLiteral("往返%1.edb").arg(field_count));
        const SampleFile sample = sample_file(5, field_count);
        const QByteArray csv = header_line(field_count) + sample.rows;

        ASSERT_EQ(
            run_recordtool({"create", "--fields", QString::number(field_count), file}).exit_code,
            exit_ok);
        // An unencrypted SQLite database begins with these bytes, so finding them would mean that
        // create wrote a file without encryption.
        EXPECT_FALSE(file_bytes(file).startsWith("SQLite format 3"));
        ASSERT_EQ(run_recordtool({"load", file}, csv).exit_code, exit_ok);

        const ToolRun dumped = run_recordtool({"dump", file});
        EXPECT_EQ(dumped.exit_code, exit_ok);
        // Holds byte for byte because the samples are already in the quoting and with the CRLF
        // line ends that dump writes. Input in a looser form would load as well but come back
        // changed.
        EXPECT_EQ(dumped.out, csv);
        // The reading is optional, and an empty one never equals a list of records, so a file that
        // does not open fails here too.
        EXPECT_EQ(read_records(file, default_record_password(), field_count, Trust::untrusted),
                  sample.records);

        // A second load appends after the records already there, in order.
        ASSERT_EQ(run_recordtool({"load", file}, csv).exit_code, exit_ok);
        // The csv text brings the one header, and sample.rows has none, so this is the header
        // followed by the same five records twice.
        EXPECT_EQ(run_recordtool({"dump", file}).out, csv + sample.rows);
    }
}

TEST_F(RecordToolTest, LoadTellsHowManyRecordsItLoadedInRightEnglish) {
    const QString file = path(QStringLiteral("计数.edb"));
    ASSERT_TRUE(make_record_file(file, default_record_password(), {}, preschool_field_count));
    // The loads go into the same file in this order, so the totals add up: 0, then 0 + 1 = 1, then
    // 1 + 2 = 3. Changing the order or adding a row means working out the later totals again. Only
    // a count of 1 takes the singular; 0 takes the plural.
    const std::pair<int, const char*> loads[] = {
        {0, "0 records loaded, 0 in all"},
        {1, "1 record loaded, 1 in all"},
        {2, "2 records loaded, 3 in all"},
    };
    for (const auto& [count, told] : loads) {
        SCOPED_TRACE(count);
        const ToolRun run =
            run_recordtool({"load", file}, header_line(20) + sample_file(count, 20).rows);
        EXPECT_EQ(run.exit_code, exit_ok);
        EXPECT_EQ(run.out, file.toUtf8() + ": " + told + "\n");
    }
}

TEST_F(RecordToolTest, VersionIsTheProjectsOnOneLine) {
    const ToolRun run = run_recordtool({"--version"});
    EXPECT_EQ(run.exit_code, exit_ok);
    // PROJECT_VERSION has to be a macro for a string literal, because it is joined with the
    // literals on both sides at compile time.
    EXPECT_EQ(run.out, "recordtool (qinglan-inspection) " PROJECT_VERSION "\n");
    EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(RecordToolTest, DumpOfAnEmptyFileIsTheHeaderAlone) {
    const QString file = path(QStringLiteral("空.edb"));
    ASSERT_EQ(run_recordtool({"create", "--fields", "20", file}).exit_code, exit_ok);
    // A header with no records after it is valid input that adds nothing. It must not be taken for
    // the "no input at all" that LoadRefusesBadCsvAndWritesNothing expects to be refused.
    ASSERT_EQ(run_recordtool({"load", file}, header_line(20)).exit_code, exit_ok);
    const ToolRun dumped = run_recordtool({"dump", file});
    EXPECT_EQ(dumped.exit_code, exit_ok);
    EXPECT_EQ(dumped.out, header_line(20));
}

TEST_F(RecordToolTest, LoadReadsEveryFormOfCsv) {
    const QString file = path(QStringLiteral("宽松.edb"));
    ASSERT_TRUE(make_record_file(file, default_record_password(), {}, preschool_field_count));
    // A byte-order mark, LF line ends, quotes where none are needed, an empty quoted field, a
    // quoted CRLF, and a last record that ends in a comma without a line break.
    const QByteArray csv = "\xEF\xBB\xBF" + header_line(20).replace("\r\n", "\n") +
                           "\"quoted\",\"\",\"x\r\ny\"" + QByteArray(17, ',') + "\n" +
                           line_of("last", 20, "");
    // The three written fields have 2 commas between them and 17 after them, 19 in all, which
    // makes 20 fields. The last record gets its 19 commas from line_of and an empty line end, so
    // the end of the input has to close it.
    ASSERT_EQ(run_recordtool({"load", file}, csv).exit_code, exit_ok);

    QStringList first(20, QString());
    first[0] = QStringLiteral("quoted");
    // Inside quotes the CRLF is text and survives as it was, although the lines of this input end
    // in LF alone. The quoted empty field at index 1 must read like an unquoted one, so it stays
    // empty in the expected list.
    first[2] = QStringLiteral("x\r\ny");
    QStringList last(20, QString());
    last[0] = QStringLiteral("last");
    EXPECT_EQ(
        read_records(file, default_record_password(), preschool_field_count, Trust::untrusted),
        Records({first, last}));
}

struct BadCsv {
    const char* name;
    QByteArray input;
    const char* message;  // a part of the message on stderr
};

TEST_F(RecordToolTest, LoadRefusesBadCsvAndWritesNothing) {
    constexpr int fields = preschool_field_count;
    QByteArray swapped = header_line(fields);
    // Touches the first two names only: m11,m12, does not match, because its m1 is followed by a
    // digit and not by a comma. The header keeps its length and its set of names, so only a check
    // of their order can refuse it.
    swapped.replace("m1,m2,", "m2,m1,");
    const QByteArray good = line_of("好", fields);
    const std::vector<BadCsv> cases = {
        {"no input at all", "", "header row"},
        {"the kindergarten header on a preschool file", header_line(50) + good, "header row"},
        {"two names swapped", swapped + good, "header row"},
        {"names in capitals", header_line(fields, "M") + good, "header row"},
        {"a record short of a field", header_line(fields) + line_of("a", fields - 1),
         "line 2 has 19 fields"},
        {"a long record after good ones", header_line(fields) + good + good + line_of("a", 21),
         "line 4 has 21 fields"},
        {"an unclosed quote", header_line(fields) + good + line_of("\"open", fields),
         "malformed CSV on line 3"},
        {"text after a closing quote", header_line(fields) + line_of("\"a\"b", fields),
         "malformed CSV on line 2"},
        {"a quote inside an unquoted field", header_line(fields) + line_of("a\"b", fields),
         "malformed CSV on line 2"},
        {"a lone carriage return", header_line(fields) + line_of("a\rb", fields),
         "malformed CSV on line 2"},
        {"GBK text", header_line(fields) + line_of("\xB2\xE2\xCA\xD4", fields), "not UTF-8"},
    };
    const QString file = path(QStringLiteral("拒绝.edb"));
    // One record is there beforehand, so a load that cleared the file before reading its input
    // would show as well.
    const Records before = labelled_records(1, fields);
    ASSERT_TRUE(make_record_file(file, default_record_password(), before, fields));
    const QByteArray bytes = file_bytes(file);
    for (const BadCsv& bad : cases) {
        SCOPED_TRACE(bad.name);
        const ToolRun run = run_recordtool({"load", file}, bad.input);
        EXPECT_EQ(run.exit_code, exit_bad_input);
        EXPECT_TRUE(run.err.contains(bad.message)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("nothing loaded")) << run.err.toStdString();
        // Two of the cases have good records ahead of the bad one. A load that wrote records while
        // still reading would leave them behind and change these bytes.
        EXPECT_EQ(file_bytes(file), bytes);
        EXPECT_EQ(read_records(file, default_record_password(), fields, Trust::untrusted), before);
    }
}

// A file that every command that opens a file must refuse.
struct BadFile {
    const char* name;
    // Gets the path where the file is to be and creates it there, or leaves it missing. It returns
    // nothing, so the ASSERT macros may be used inside.
    std::function<void(const QString& path)> make;
    QString settings_password;  // for --settings; none when empty
    const char* message;
};

QByteArray garbage(qsizetype size) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator random(2015);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// Has to return void, since a failed ASSERT_TRUE leaves the function with a plain return. It ends
// only this function, and the caller goes on. The signature also lets the password case use it
// directly as its make function.
void make_full_file(const QString& path) {
    ASSERT_TRUE(make_record_file(path, default_record_password(),
                                 labelled_records(40, kindergarten_field_count),
                                 kindergarten_field_count));
}

TEST_F(RecordToolTest, CommandsRefuseFilesTheyCannotOpen) {
    const std::vector<BadFile> cases = {
        {"missing file", [](const QString&) {}, {}, "no such file"},
        {"empty file", [](const QString& file) { write_bytes(file, {}); }, {}, "not a record"},
        {"garbage",
         [](const QString& file) { write_bytes(file, garbage(8192)); },
         {},
         "not a record"},
        {"CSV text",
         [](const QString& file) { write_bytes(file, header_line(50)); },
         {},
         "not a record"},
        {"truncated file",
         [](const QString& file) {
             make_full_file(file);
             // Keeps the first half, so the start of the file is as it was and only pages further
             // on are missing.
             QFile(file).resize(QFile(file).size() / 2);
         },
         {},
         "not a record"},
        {"a damaged page",
         [](const QString& file) {
             make_full_file(file);
             QByteArray bytes = file_bytes(file);
             // The division rounds down to a whole 1024-byte block near the middle, and 100 goes a
             // little way into it. A file of 81 blocks gives 81 / 2 = 40, so the damage begins at
             // 40 * 1024 + 100 = 41060 and its 16 bytes stay inside that block. Inverting changes
             // each byte for certain, which writing a fixed value would not.
             const qsizetype middle = bytes.size() / 1024 / 2 * 1024 + 100;
             for (qsizetype at = middle; at < middle + 16; ++at) bytes[at] = ~bytes[at];
             write_bytes(file, bytes);
         },
         {},
         "not a record"},
        {"wrong password from 设置.ini", make_full_file, QStringLiteral("另一个密码-31"),
         "wrong password"},
        {"a record file of 30 fields",
         [](const QString& file) {
             // Made with the library call because the tool's own create takes 30 fields for a
             // usage error.
             ASSERT_TRUE(create_record_file(file, default_record_password(), 30));
         },
         {},
         "wrong layout: a record file of neither 50 (kindergarten), 20 (preschool class) nor 9 "
         "(verdict history) fields"},
    };
    const QStringList commands = {"check", "dump", "load", "rekey"};
    for (const BadFile& bad : cases) {
        for (const QString& command : commands) {
            SCOPED_TRACE(std::string(bad.name) + ", " + command.toStdString());
            // A new directory for each pair of file and command, so that the count of its entries
            // after the run is exact: 1 for the bad file, 0 where there was none.
            const QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("坏.edb"));
            bad.make(file);
            const bool exists = QFile::exists(file);
            const QByteArray bytes = file_bytes(file);
            QStringList arguments;
            if (!bad.settings_password.isEmpty()) {
                arguments << "--settings" << settings_dir(bad.settings_password);
            }
            arguments << command << file;

            // The input is in order for the command, a new password for rekey and a full header
            // for the others, so the refusal has to come from the file.
            const ToolRun run = run_recordtool(
                arguments, command == "rekey" ? QByteArray("新密码\n") : header_line(50));
            EXPECT_EQ(run.exit_code, exit_refused);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
            EXPECT_TRUE(run.err.contains(bad.message)) << run.err.toStdString();
            EXPECT_EQ(QFile::exists(file), exists);
            EXPECT_EQ(file_bytes(file), bytes);
            // Catches what the byte comparison cannot: a journal or a half-made copy left beside
            // the file, or a file created where none was.
            EXPECT_EQ(directory_entries(dir.path()).size(), exists ? 1 : 0);
            for (const QString& password : {default_record_password(), bad.settings_password}) {
                // An empty settings password is passed over, because every text contains the empty
                // string and the check would fail for no reason.
                EXPECT_FALSE(!password.isEmpty() && run.err.contains(password.toUtf8()));
            }
        }
    }
}

// What a writer killed in the middle of its commit leaves beside the file: a journal that SQLite
// takes for hot (the header's magic written), here one that holds no page to put back.
QByteArray hot_journal(const QString& file) {
    constexpr quint32 page_size = 1024;
    constexpr quint32 sector_size = 512;
    QByteArray header("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    // The words after the magic are, in SQLite's journal format, the number of page records, a
    // nonce, the database's size in pages, the sector size and the page size. A rollback cuts the
    // database to the size given here, so it must be the file's present size; a smaller one would
    // lose pages.
    for (const quint32 word : {quint32{0}, quint32{0x5eed}, quint32(QFile(file).size() / page_size),
                               sector_size, page_size}) {
        // Highest byte first, as the format wants it: 512 is written as 00 00 02 00.
        for (const int shift : {24, 16, 8, 0}) header.append(char((word >> shift) & 0xff));
    }
    // The 8 bytes of magic and five words of 4 make 28 bytes; zeros fill the header up to one
    // whole sector.
    return header.leftJustified(sector_size, '\0');
}

TEST_F(RecordToolTest, AnUnfinishedWriteIsToldApartFromADamagedFile) {
    const QString file = path(QStringLiteral("基础库.edb"));
    const Records records = labelled_records(3, kindergarten_field_count);
    ASSERT_TRUE(make_record_file(file, default_record_password(), records));
    const QString journal = file + QStringLiteral("-journal");
    // Comes after make_record_file because hot_journal works the page count out from the finished
    // file's size.
    write_bytes(journal, hot_journal(file));

    const ToolRun checked = run_recordtool({"check", file});

    EXPECT_EQ(checked.exit_code, exit_refused);
    EXPECT_TRUE(checked.err.contains("an unfinished write")) << checked.err.toStdString();
    EXPECT_TRUE(checked.err.contains("rolls it back")) << checked.err.toStdString();
    EXPECT_FALSE(checked.err.contains("wrong password")) << checked.err.toStdString();
    // check may report the journal but must leave it for a writer: deleting it would throw away
    // what is needed to put a half-written file right.
    EXPECT_TRUE(QFile::exists(journal));
    // As the message says: the next writer rolls the journal back, and the file checks again.
    EXPECT_EQ(read_records(file, default_record_password()), records);
    // SQLite removes a journal once it is rolled back, so its absence shows that the read above
    // did the rollback. Only then can check open the file again.
    EXPECT_FALSE(QFile::exists(journal));
    EXPECT_EQ(run_recordtool({"check", file}).exit_code, exit_ok);
}

TEST_F(RecordToolTest, CheckPrintsLayoutAndRecordCount) {
    for (const auto& [field_count, count, layout] : std::vector<std::tuple<int, int, const char*>>{
             {50, 3, "layout: 50 fields (kindergarten)"},
             {20, 7, "layout: 20 fields (preschool class)"},
             {20, 0, "layout: 20 fields (preschool class)"},
             {9, 2, "layout: 9 fields (verdict history)"}}) {
        SCOPED_TRACE(field_count);
        // The name carries both numbers, because two rows have 20 fields and would otherwise meet
        // in one file: 检查20-7.edb and 检查20-0.edb.
        const QString file = path(QStringLiteral("检查%1-%2.edb").arg(field_count).arg(count));
        ASSERT_TRUE(make_record_file(file, default_record_password(),
                                     labelled_records(count, field_count), field_count));
        const QByteArray bytes = file_bytes(file);
        const ToolRun run = run_recordtool({"check", file});
        EXPECT_EQ(run.exit_code, exit_ok);
        EXPECT_TRUE(run.out.contains(layout)) << run.out.toStdString();
        // The line break belongs to the text looked for. Without it, "records: 7" would also be
        // found in "records: 70".
        EXPECT_TRUE(run.out.contains("records: " + QByteArray::number(count) + "\n"))
            << run.out.toStdString();
        EXPECT_EQ(file_bytes(file), bytes);
    }
}

TEST_F(RecordToolTest, CheckDumpLoadAndRekeyTakeTheVerdictHistory) {
    for (const RecordKind* kind : {&kindergarten_kind(), &preschool_kind()}) {
        SCOPED_TRACE(kind->field_count);
        const test_support::TemporaryProgramDir program(kind->field_count);
        ASSERT_TRUE(test_support::write_records(program.local_record_file(), program.password(),
                                                labelled_records(2, kind->field_count),
                                                kind->field_count));
        // Two verdicts make a history of two entries, and their different items and dates let the
        // dump below show which entry stands on which line.
        ASSERT_TRUE(test_support::give_verdict(program.path(), *kind, 1, 0, QDate(2024, 6, 1)));
        ASSERT_TRUE(test_support::give_verdict(program.path(), *kind, 2, 2, QDate(2024, 6, 2)));
        const ProgramLayout layout(program.path(), kind->field_count);
        const QString history = bureau::verdict_history_file(layout);
        constexpr int fields = bureau::verdict_history_field_count;

        const ToolRun checked = run_recordtool({"check", history});
        EXPECT_EQ(checked.exit_code, exit_ok) << checked.err.toStdString();
        EXPECT_TRUE(checked.out.contains("layout: 9 fields (verdict history)\nrecords: 2\n"))
            << checked.out.toStdString();

        const ToolRun dumped = run_recordtool({"dump", history});
        EXPECT_EQ(dumped.exit_code, exit_ok) << dumped.err.toStdString();
        const QList<QByteArray> lines = dumped.out.split('\n');
        // Splitting at the line feed leaves the carriage return on each piece, and an empty piece
        // after the last line end. That is why "\n" alone is put back to compare the header or to
        // load a line again.
        ASSERT_EQ(lines.size(), 4);  // the header, two entries, the end of the last line
        EXPECT_EQ(lines[0] + "\n", header_line(fields));
        EXPECT_TRUE(lines[2].endsWith(verdict_items()[2].toUtf8() + ",2024年6月2日\r"))
            << lines[2].toStdString();

        // Loads a copy of the second entry. The history then has 2 + 1 = 3 entries, so a repeated
        // entry is kept and not merged with the first.
        const ToolRun loaded =
            run_recordtool({"load", history}, header_line(fields) + lines[2] + "\n");
        EXPECT_EQ(loaded.exit_code, exit_ok) << loaded.err.toStdString();
        EXPECT_EQ(bureau::read_verdict_history(layout).entries.size(), 3u);

        const ToolRun rekeyed = run_recordtool({"rekey", history}, "新密码\n");
        EXPECT_EQ(rekeyed.exit_code, exit_ok) << rekeyed.err.toStdString();
        // A file that does not open counts as an empty list here, so the comparison with 3 fails
        // instead of the test reaching into an empty optional.
        EXPECT_EQ(read_records(history, QStringLiteral("新密码"), fields, Trust::untrusted)
                      .value_or(Records{})
                      .size(),
                  3u);
    }
}

TEST_F(RecordToolTest, PasswordComesFromSettingsOrTheProgramsDefault) {
    const QString keyed = path(QStringLiteral("设置密码.edb"));
    const QString secret = QStringLiteral("设置里的密码");
    const QString dir = settings_dir(secret);
    // The option stands before the command here, and after it in the form with an equals sign
    // further down. Both places and both forms have to work.
    ASSERT_EQ(run_recordtool({"--settings", dir, "create", "--fields", "50", keyed}).exit_code,
              exit_ok);
    EXPECT_TRUE(read_records(keyed, secret, 50, Trust::untrusted).has_value());
    EXPECT_FALSE(read_records(keyed, default_record_password(), 50, Trust::untrusted).has_value());
    EXPECT_EQ(run_recordtool({"check", "--settings=" + dir, keyed}).exit_code, exit_ok);
    // Without --settings the tool tries the default password, which is wrong for this file. This
    // shows that the success above came from the setting.
    EXPECT_EQ(run_recordtool({"check", keyed}).exit_code, exit_refused);

    // Without --settings, and with a directory that has no 设置.ini, the default applies.
    const QString plain = path(QStringLiteral("默认密码.edb"));
    ASSERT_EQ(run_recordtool({"create", "--fields", "20", plain}).exit_code, exit_ok);
    EXPECT_TRUE(read_records(plain, default_record_password(), 20, Trust::untrusted).has_value());
    // The directory exists and merely lacks 设置.ini, which is allowed. One that does not exist is a
    // usage error, as UsageErrorsChangeNothing checks.
    EXPECT_EQ(run_recordtool({"--settings", dir_.path(), "check", plain}).exit_code, exit_ok);
}

TEST_F(RecordToolTest, CreateRefusesToReplaceAnything) {
    const QString record_file = path(QStringLiteral("已有.edb"));
    ASSERT_TRUE(
        make_record_file(record_file, default_record_password(), labelled_records(2, 50), 50));
    const QString text_file = path(QStringLiteral("文本.edb"));
    write_bytes(text_file, "keep me\n");
    // The refusal must depend neither on what the file holds nor on whether the number of fields
    // asked for fits it, so each file is tried with both layouts.
    for (const QString& file : {record_file, text_file}) {
        for (const char* fields : {"50", "20"}) {
            SCOPED_TRACE(file.toStdString() + " " + fields);
            const QByteArray bytes = file_bytes(file);
            const ToolRun run = run_recordtool({"create", "--fields", fields, file});
            EXPECT_EQ(run.exit_code, exit_refused);
            EXPECT_TRUE(run.err.contains("already exists")) << run.err.toStdString();
            EXPECT_EQ(file_bytes(file), bytes);
        }
    }
    const QString nowhere = path(QStringLiteral("没有的目录/新.edb"));
    // Nothing stands in the way at this path, so the code is that of a failed write, not of a
    // refusal. The missing parent directory must not be created either, which the exact listing at
    // the end shows.
    EXPECT_EQ(run_recordtool({"create", "--fields", "50", nowhere}).exit_code, exit_write_failed);
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(directory_entries(dir_.path()), QStringList({"已有.edb", "文本.edb"}));
}

TEST_F(RecordToolTest, UsageErrorsChangeNothing) {
    const QString file = path(QStringLiteral("新.edb"));
    // The file is never created, so a command that got as far as opening it would end with the
    // code for a refused file instead. The usage code therefore shows that the arguments are
    // checked first. Several cases are a valid create with one thing wrong, and would leave the
    // new file behind if the fault were overlooked.
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate", file},
        {"check"},
        {"check", file, file},
        {"create", file},
        {"create", "--fields", "30", file},
        {"create", "--fields", "abc", file},
        {"create", "--fields"},
        {"dump", "--fields", "50", file},
        {"--bogus", "create", "--fields", "50", file},
        {"--settings", path(QStringLiteral("没有的目录")), "create", "--fields", "50", file},
        {"create", "--fields", "50", file, "--settings"},
        {"rekey-dir"},
        {"rekey-dir", file, file},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = run_recordtool(arguments);
        EXPECT_EQ(run.exit_code, exit_usage);
        EXPECT_TRUE(run.err.contains("--help")) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(RecordToolTest, HelpDocumentsCommandsAndExitCodes) {
    const ToolRun run = run_recordtool({"--help"});
    EXPECT_EQ(run.exit_code, exit_ok);
    // The two spaces on either side of each number are part of the text, so a change to the layout
    // of the exit code table has to be made here too.
    for (const char* text :
         {"create --fields N FILE", "dump FILE", "load FILE", "check FILE", "rekey FILE",
          "rekey-dir [DIR]", "--settings DIR", "Exit codes", "  0  Success", "  1  Usage error",
          "  2  The file cannot be opened", "  3  Bad input", "  4  Writing failed"}) {
        EXPECT_TRUE(run.out.contains(text)) << text;
    }
}

struct NewPassword {
    QByteArray input;
    QString password;
};

TEST_F(RecordToolTest, RekeyLeavesTheRecordsUnderTheNewPasswordOnly) {
    // The password is the first line without its end. Both LF and CRLF are taken off, later lines
    // are ignored, a missing line end is accepted, and the space inside "with space" stays.
    const std::vector<NewPassword> cases = {
        {QStringLiteral("新的密码-2024\n").toUtf8(), QStringLiteral("新的密码-2024")},
        {"with space\r\nsecond line\n", QStringLiteral("with space")},
        {"no-line-end", QStringLiteral("no-line-end")},
    };
    for (const NewPassword& next : cases) {
        SCOPED_TRACE(next.input.toStdString());
        const QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("基础库.edb"));
        const SampleFile sample = sample_file(6, kindergarten_field_count);
        ASSERT_TRUE(make_record_file(file, default_record_password(), sample.records, 50));
        const std::string usual = test_support::protection_of(file);
        ASSERT_TRUE(test_support::make_private(file));
        const std::string protection = test_support::protection_of(file);
        // Guards the test itself: if making the file private changed nothing, the later comparison
        // would pass even for a rekey that gave its new file the usual protection.
        ASSERT_NE(protection, usual);

        const ToolRun run = run_recordtool({"rekey", file}, next.input);
        ASSERT_EQ(run.exit_code, exit_ok) << run.err.toStdString();
        // Neither the old nor the new password may reach the output, where a terminal or a log
        // would keep it.
        for (const QByteArray& output : {run.out, run.err}) {
            EXPECT_FALSE(output.contains(next.password.toUtf8()));
            EXPECT_FALSE(output.contains(default_record_password().toUtf8()));
        }

        EXPECT_FALSE(
            read_records(file, default_record_password(), 50, Trust::untrusted).has_value());
        EXPECT_EQ(read_records(file, next.password, 50, Trust::untrusted), sample.records);
        EXPECT_EQ(test_support::protection_of(file), protection);
        EXPECT_EQ(directory_entries(dir.path()), QStringList({"基础库.edb"}));

        // The tool runs without --settings and so tries the default password, which must no longer
        // open the file. The dump after it is given the new one through a settings directory.
        EXPECT_EQ(run_recordtool({"check", file}).exit_code, exit_refused);
        const ToolRun dumped =
            run_recordtool({"--settings", settings_dir(next.password), "dump", file});
        EXPECT_EQ(dumped.exit_code, exit_ok);
        EXPECT_EQ(dumped.out, header_line(50) + sample.rows);
    }
}

TEST_F(RecordToolTest, RekeyWithoutAUsableNewPasswordChangesNothing) {
    const QString file = path(QStringLiteral("统计库.edb"));
    const Records records = labelled_records(3, preschool_field_count);
    ASSERT_TRUE(make_record_file(file, default_record_password(), records, preschool_field_count));
    const QByteArray bytes = file_bytes(file);
    // No input, an empty first line with either line end, and bytes that are not UTF-8. In the
    // CRLF case a usable text follows on the second line, and it must not be taken in place of the
    // empty first.
    for (const QByteArray& input : {QByteArray(), QByteArray("\n"), QByteArray("\r\nlater\n"),
                                    QByteArray("\xB2\xE2\xCA\xD4\n")}) {
        SCOPED_TRACE(input.toStdString());
        const ToolRun run = run_recordtool({"rekey", file}, input);
        EXPECT_EQ(run.exit_code, exit_bad_input);
        EXPECT_TRUE(run.err.contains("no new password")) << run.err.toStdString();
        EXPECT_EQ(file_bytes(file), bytes);
        EXPECT_EQ(
            read_records(file, default_record_password(), preschool_field_count, Trust::untrusted),
            records);
        EXPECT_EQ(directory_entries(dir_.path()), QStringList({"统计库.edb"}));
    }
}

TEST_F(RecordToolTest, LoadIntoAFileAnotherProgramHoldsWaitsFailsAndWritesNothing) {
    const QString file = path(QStringLiteral("基础库.edb"));
    const Records before = labelled_records(2, kindergarten_field_count);
    ASSERT_TRUE(make_record_file(file, default_record_password(), before));
    const QByteArray bytes = file_bytes(file);
    const QByteArray csv = header_line(50) + line_of("新", 50);
    // A reader makes the commit fail, a writer the start of the transaction.
    for (const test_support::Hold hold :
         {test_support::Hold::reading, test_support::Hold::writing}) {
        // Declared inside the loop, so each lock is released at the end of its pass, before the
        // next kind is taken and before the last load.
        test_support::HeldLock other(file, default_record_password(), hold);
        ASSERT_TRUE(other.held());
        const ToolRun run = run_recordtool({"load", file}, csv);
        EXPECT_EQ(run.exit_code, exit_write_failed);
        EXPECT_TRUE(run.err.contains("writing failed; nothing loaded")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(file_bytes(file), bytes);
        EXPECT_EQ(directory_entries(dir_.path()), QStringList{"基础库.edb"});
    }
    // The same input loads once nobody holds the file, so the failures above came from the locks
    // and not from the CSV.
    ASSERT_EQ(run_recordtool({"load", file}, csv).exit_code, exit_ok);
    EXPECT_EQ(read_records(file, default_record_password())->size(), 3u);
}

TEST_F(RecordToolTest, AFileAnotherProgramIsCommittingToIsRefusedAsInUse) {
    const QString file = path(QStringLiteral("基础库.edb"));
    ASSERT_TRUE(make_record_file(file, default_record_password(), labelled_records(2, 50)));
    // An exclusive lock shuts out readers as well, so even check cannot open the file. The code is
    // that of a file that cannot be opened, whereas load under the weaker locks above gets further
    // and reports a failed write.
    test_support::HeldLock other(file, default_record_password(), test_support::Hold::exclusive);
    ASSERT_TRUE(other.held());
    const ToolRun run = run_recordtool({"check", file});
    EXPECT_EQ(run.exit_code, exit_refused);
    EXPECT_TRUE(run.err.contains("in use")) << run.err.toStdString();
}

TEST_F(RecordToolTest, CreateAndRekeyOnAFullDiskLeaveNothingHalfWritten) {
    // Stands before any set-up because every run in this test needs the size limit, unlike the
    // directory tests, which leave out a single case.
    if (const char* why = test_support::why_no_full_disk()) GTEST_SKIP() << why;
    const QString file = path(QStringLiteral("基础库.edb"));
    const Records records = labelled_records(40, kindergarten_field_count);
    ASSERT_TRUE(make_record_file(file, default_record_password(), records));
    const QByteArray bytes = file_bytes(file);
    // 512 bytes hold no new record file; 8 KiB hold the new file but not the records.
    for (const qint64 limit : {512, 8192}) {
        SCOPED_TRACE(limit);
        const ToolRun run = run_recordtool({"rekey", file}, "新密码\n", limit);
        EXPECT_EQ(run.exit_code, exit_write_failed);
        EXPECT_TRUE(run.err.contains("could not be written")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("file unchanged")) << run.err.toStdString();
        EXPECT_EQ(file_bytes(file), bytes);
        EXPECT_EQ(directory_entries(dir_.path()), QStringList{"基础库.edb"});
        // Read with the old password: a failed rekey must leave the file under it, and with all 40
        // records.
        EXPECT_EQ(read_records(file, default_record_password(), 50, Trust::untrusted), records);
    }
    const QString created = path(QStringLiteral("新.edb"));
    const ToolRun run = run_recordtool({"create", "--fields", "20", created}, {}, 512);
    EXPECT_EQ(run.exit_code, exit_write_failed);
    EXPECT_TRUE(run.err.contains("cannot be created")) << run.err.toStdString();
    // The file that create began must be gone again. If it stayed, the next create at that path
    // would be refused because it already exists.
    EXPECT_EQ(directory_entries(dir_.path()), QStringList{"基础库.edb"});
}

}  // namespace
}  // namespace inspection
