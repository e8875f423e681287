// 数据导入 and 选择确定 in both bureau programs: what reaches the summary file from a chosen file.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"

namespace inspection::bureau_windows {
namespace {

using test_support::file_bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// The chosen files carry this year in their names, as pssummary asks.
const QString submission = QStringLiteral("2021年甲区上报数据库.edb");

// A record with a text of its own in every field, verdict and verdict date included, and the key
// that tells it apart.
Record full_record(const ProgramTraits& program, const QString& key) {
    // The width comes from the traits, 27-style loops below fill it, and so one helper makes
    // records for both layouts.
    Record record(program.field_count);
    // Field numbers run from 1, vector positions from 0. With the key 370200001, field 3 sits at
    // record[2] and reads "370200001-值3", so a field that is dropped, shifted or swapped on the
    // way shows in a comparison.
    for (int n = 1; n <= program.field_count; ++n) {
        record[n - 1] = QStringLiteral("%1-值%2").arg(key).arg(n);
    }
    // Set after the loop, which has put a generated text here too. The key must stand bare, as the
    // tests compare records by it; in pssummary this is the name field.
    field(record, program.fields.key) = key;
    return record;
}

// 选择确定 on a file the import refuses: it says so once, without title, with an OK button.
void expect_refused(BureauWindow& window, const QString& chosen) {
    // Both answers are queued before the click, since the dialogs ask for them while the click is
    // being handled.
    window.dialogs_.answer_open_file(chosen);
    window.dialogs_.answer_ok();
    window.click("按钮2");
    const std::vector<Message> seen = window.dialogs_.take_messages();
    // An ASSERT, because seen[0] below needs an element. It leaves this helper only, and the
    // calling test goes on.
    ASSERT_EQ(seen.size(), 1u);
    // The beginning of the text is enough here: the cause that follows differs between a missing
    // file, a wrong password and a missing summary.
    EXPECT_THAT(seen[0].text.toStdString(), StartsWith("数据导入失败"));
    EXPECT_EQ(seen[0].title, QString());
    EXPECT_EQ(seen[0].buttons, ui::Buttons::ok);
}

// A name of its own for the suite, which the instantiation below runs over both programs; program_
// holds the traits of the current run.
class ImportCommandsTest : public BureauWindowTest<> {};

// Whatever panel an earlier command has opened must give way. The test therefore starts the import
// from the record panel and then from the state after 查询数据.
TEST_P(ImportCommandsTest, ImportDataShowsOnlyTheImportPanel) {
    store_records({full_record(program_, QStringLiteral("370200001"))});
    // Both sequences run in the same window, so the second one sets out from the import panel that
    // the first has left open.
    const std::vector<std::vector<const char*>> before_import{{"浏览数据"},
                                                              {"浏览数据", "查询数据"}};
    for (const std::vector<const char*>& items : before_import) {
        SCOPED_TRACE(items.back());
        for (const char* item : items) menu(item);
        // Answered no, so that the stored record survives the first pass and the second one has
        // something to browse.
        start_import(ui::Answer::no);
        for (const QString& shown :
             {program_.import_caption, QStringLiteral("编辑框35"), QStringLiteral("按钮2")}) {
            EXPECT_TRUE(control(shown).isVisible()) << shown.toStdString();
        }
        // 标签44 and 分组框7 are in neither program's record_groups and have to be named here.
        for (const QString& hidden : program_.record_groups + QStringList{"标签44", "分组框7"}) {
            EXPECT_FALSE(control(hidden).isVisible()) << hidden.toStdString();
        }
    }
}

// The two answers are given one after the other in one window, which shows that the question is
// put anew and the first answer is not remembered.
TEST_P(ImportCommandsTest, AnsweredNoKeepsTheSummaryFileAndYesThenEmptiesIt) {
    const std::vector<Record> before{full_record(program_, QStringLiteral("370200001")),
                                     full_record(program_, QStringLiteral("370200002"))};
    store_records(before);
    start_import(ui::Answer::no);
    // Whole records are compared in order, so a lost field or a changed sequence would fail as
    // well as a lost record.
    EXPECT_EQ(stored_records(), before);
    start_import(ui::Answer::yes);
    EXPECT_THAT(stored_records(), IsEmpty());
    // Emptied, and then the file dialog cancelled: the summary stays empty.
    import_expecting(QString(), {});
    EXPECT_THAT(stored_records(), IsEmpty());
    // A cancelled dialog leaves the path box blank.
    EXPECT_EQ(text_of("编辑框35"), QString());
}

// 按钮2 is not clicked here. The records are gone once the question is answered, so the emptying
// belongs to the menu command and does not wait for a file.
TEST_P(ImportCommandsTest, AnsweredYesEmptiesTheSummaryFileEvenWithoutAnImport) {
    store_records({full_record(program_, QStringLiteral("370200001")),
                   full_record(program_, QStringLiteral("370200002"))});
    start_import(ui::Answer::yes);
    EXPECT_THAT(stored_records(), IsEmpty());
}

// The copies of the summary file in 备份, oldest first.
QStringList backups_in(const BureauWindow& window) {
    // Sorting by name gives the order of age because the stamp has a fixed width with the date
    // before the time: 20190228-235958 comes before 20190301-000000. A folder that does not exist
    // yields an empty list.
    return QDir(window.dir_.file(QStringLiteral("备份")))
        .entryList({QStringLiteral("基础库-*.edb")}, QDir::Files, QDir::Name);
}

// The copy has to be taken before the records are removed; the test proves the order by reading
// the copy back and finding the old records in it.
TEST_P(ImportCommandsTest, EmptyingKeepsACopyOfTheSummaryInTheBackupFolder) {
    const std::vector<Record> before{full_record(program_, QStringLiteral("370200001")),
                                     full_record(program_, QStringLiteral("370200002"))};
    store_records(before);
    start_import(ui::Answer::yes);
    EXPECT_THAT(stored_records(), IsEmpty());
    const QStringList copies = backups_in(*this);
    // copies[0] is used below, so the test must stop here if no copy was made.
    ASSERT_EQ(copies.size(), 1);
    // Qt's regular expressions: GoogleTest's are POSIX ones where the system has them only.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^基础库-[0-9]{8}-[0-9]{6}\\.edb$"))
                    .match(copies[0])
                    .hasMatch())
        << copies[0].toStdString();
    // Read as a record file and not just found by name: an empty or broken copy would fail here.
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("备份/") + copies[0])), before);

    // An empty summary has nothing to keep: no copy of it pushes a real one out.
    start_import(ui::Answer::yes);
    // The names are compared, not just their number, so a new copy that replaced the real one
    // under another stamp would be noticed too.
    EXPECT_EQ(backups_in(*this), copies);
}

// The copy is named for the moment the window's clock gives, not the machine's.
TEST_P(ImportCommandsTest, TheCopyIsStampedWithTheClocksMoment) {
    store_records({full_record(program_, QStringLiteral("370200001"))});
    // The clock is set before the command, which takes the stamp while it empties the file. A past
    // moment cannot agree with the machine's clock by chance, and 28 February 2019 at 23:59:58
    // must give 20190228-235958.
    clock_.set_today(QDate(2019, 2, 28));
    clock_.set_time_of_day(QTime(23, 59, 58));
    start_import(ui::Answer::yes);
    EXPECT_THAT(backups_in(*this), ElementsAre(QStringLiteral("基础库-20190228-235958.edb")));
}

// The copy is a condition of the emptying: when it fails, the answer yes is not carried out and
// the user is told why.
TEST_P(ImportCommandsTest, WithoutACopyNothingIsEmptied) {
    const std::vector<Record> before{full_record(program_, QStringLiteral("370200001"))};
    store_records(before);
    // Bytes and not records, so that even a rewrite with the same contents would be likely to
    // show.
    const QByteArray bytes = file_bytes(dir_.local_record_file());
    // A file where the folder should be: the copy cannot be made.
    QFile blocker(dir_.file(QStringLiteral("备份")));
    // Opening for writing creates the file; as long as it has this name, no folder 备份 can be made
    // beside it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Two answers, in the order in which they are needed: yes to the question about emptying, then
    // OK to the message that the copy failed.
    dialogs_.answer(ui::Answer::yes);
    dialogs_.answer_ok();
    menu("数据导入");
    // ElementsAre fixes the order as well as the number: first the question, then the failure, and
    // no further message.
    EXPECT_THAT(dialogs_.take_messages(),
                ElementsAre(empty_question,
                            ok_message(QStringLiteral("汇总数据文件无法备份到备份文件夹，没有清空，"
                                                      "其中原有的数据没有改变。"))));
    EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
}

// One file brings the cases together: a new record, its key again in the same file, a key already
// stored, and another new record after the refusals.
TEST_P(ImportCommandsTest, AppendsEachNewRecordWithAllItsFieldsAndRefusesAKnownKey) {
    // The highest key is stored first. The result 9, 1, 2 then shows that records are appended in
    // order of arrival and not sorted by key.
    const Record earlier = full_record(program_, QStringLiteral("370200009"));
    store_records({earlier});
    const Record first = full_record(program_, QStringLiteral("370200001"));
    const Record second = full_record(program_, QStringLiteral("370200002"));
    // Every field but the key differs.
    Record first_again = full_record(program_, QStringLiteral("改了的"));
    // Puts the key of first back, which full_record had set to 改了的; without this the record would
    // count as new.
    field(first_again, program_.fields.key) = field(first, program_.fields.key);
    start_import(ui::Answer::no);
    const QString chosen = outside_file(submission, {first, first_again, earlier, second});
    // One flag for each submitted record, in file order: first is added, first_again and earlier
    // are refused, second is added although two refusals came before it.
    import_expecting(chosen, import_messages({true, false, false, true}));
    // first_again is measured against a record added moments earlier in the same import. The one
    // that came first is kept, and a refused record changes none of its fields.
    EXPECT_THAT(stored_records(), ElementsAre(earlier, first, second))
        << "verdicts and the verdict date are copied as they stand";
    EXPECT_THAT(dialogs_.open_file_filters(),
                ElementsAre(QStringLiteral("数据库文件（*.edb)|*.edb")));
    EXPECT_EQ(text_of("编辑框35"), chosen);
    EXPECT_TRUE(control("按钮2").isVisible()) << "the import panel stays for the next file";
}

// A second run finds the keys of the first run in the summary, so repeating an import by mistake
// cannot double the records.
TEST_P(ImportCommandsTest, ImportingTheSameFileAgainRefusesEveryRecord) {
    start_import(ui::Answer::yes);
    const QString chosen =
        outside_file(submission, {full_record(program_, QStringLiteral("370200001")),
                                  full_record(program_, QStringLiteral("370200002"))});
    import_expecting(chosen, import_messages({true, true}));
    // Taken between the two imports: the second must leave the file byte for byte as it is, which
    // means that refusals write nothing.
    const QByteArray after_first = file_bytes(dir_.local_record_file());
    import_expecting(chosen, import_messages({false, false}));
    EXPECT_EQ(file_bytes(dir_.local_record_file()), after_first);
}

// An empty path stands for a cancelled dialog, and the empty list for no message at all.
TEST_P(ImportCommandsTest, CancellingTheFileDialogChangesNothing) {
    const std::vector<Record> before{full_record(program_, QStringLiteral("370200001"))};
    store_records(before);
    start_import(ui::Answer::no);
    import_expecting(QString(), {});
    EXPECT_EQ(text_of("编辑框35"), QString());
    EXPECT_EQ(stored_records(), before);
}

TEST_P(ImportCommandsTest, AFileWithoutRecordsAddsNothing) {
    const std::vector<Record> before{full_record(program_, QStringLiteral("370200001"))};
    store_records(before);
    start_import(ui::Answer::no);
    const QString chosen = outside_file(submission, {});
    import_expecting(chosen, import_messages({}));
    // Unlike a cancelled dialog, a chosen file shows its path even when it adds no record.
    EXPECT_EQ(text_of("编辑框35"), chosen);
    EXPECT_EQ(stored_records(), before);
}

TEST_P(ImportCommandsTest, AMissingSummaryFileStopsTheImportWithoutMakingOne) {
    // remove reports false for a file that is not there, so this also checks that the window's
    // setup had made one.
    ASSERT_TRUE(QFile::remove(dir_.local_record_file()));
    const QString chosen =
        outside_file(submission, {full_record(program_, QStringLiteral("370200001"))});
    // Answered no, so the emptying does not come into it and the missing file is met by 按钮2.
    start_import(ui::Answer::no);
    expect_refused(*this, chosen);
    // An import that created a new summary would hide the loss of the old one behind an almost
    // empty file.
    EXPECT_FALSE(QFile::exists(dir_.local_record_file()));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ImportCommandsTest, both_programs(), ProgramName());

// A record in the summary and one submitted. Another district and other figures do not make
// another kindergarten or class; only the key does.
struct KeyCase {
    // The texts are UTF-8 and become QStrings in the test.
    const char* stored_name;
    // Ignored by pssummary, whose records have no code; its cases leave both codes empty.
    const char* stored_code;
    const char* submitted_name;
    const char* submitted_code;
    // Whether the submitted record is expected to enter the summary beside the stored one.
    bool added;
};

// The quotes make a trailing space visible, as in "370200001 ", the one thing in which that case
// differs from a duplicate.
void PrintTo(const KeyCase& given, std::ostream* out) {
    *out << "stored \"" << given.stored_name << "\" \"" << given.stored_code << "\", submitted \""
         << given.submitted_name << "\" \"" << given.submitted_code << '"';
}

class DuplicateKeyTest : public BureauCaseTest<KeyCase> {};

// The stored record is in 甲区 without a number of children, the submitted one in 乙区 with 30. If the
// district or the figures counted, cases with equal keys would be added instead of refused.
TEST_P(DuplicateKeyTest, TellsRecordsApartByTheirExactKey) {
    const Record stored = unit(QString::fromUtf8(given().stored_name),
                               QString::fromUtf8(given().stored_code), QStringLiteral("甲区"));
    Record submitted = unit(QString::fromUtf8(given().submitted_name),
                            QString::fromUtf8(given().submitted_code), QStringLiteral("乙区"));
    field(submitted, program_.fields.children) = QStringLiteral("30");
    store_records({stored});
    start_import(ui::Answer::no);
    import_expecting(outside_file(submission, {submitted}), import_messages({given().added}));
    if (given().added) {
        EXPECT_THAT(stored_records(), ElementsAre(stored, submitted));
    } else {
        // The stored record keeps its 甲区 and its empty number of children: a duplicate is refused,
        // not merged.
        EXPECT_THAT(stored_records(), ElementsAre(stored));
    }
}

// Kindergartens by their code.
INSTANTIATE_TEST_SUITE_P(Kgsummary, DuplicateKeyTest,
                         program_with(kgsummary_program,
                                      KeyCase{"甲园", "370200001", "甲园", "370200001", false},
                                      KeyCase{"甲园", "370200001", "乙园", "370200001", false},
                                      KeyCase{"甲园", "370200001", "甲园", "370200002", true},
                                      KeyCase{"甲园", "37020000a", "甲园", "37020000A", true},
                                      KeyCase{"甲园", "370200001", "甲园", "370200001 ", true},
                                      KeyCase{"甲园", "", "乙园", "", false},
                                      KeyCase{"甲园", "370200001", "乙园", "", true}),
                         ProgramName());

// Classes by their name.
INSTANTIATE_TEST_SUITE_P(Pssummary, DuplicateKeyTest,
                         program_with(pssummary_program,
                                      KeyCase{"阳光学前班", "", "阳光学前班", "", false},
                                      KeyCase{"", "", "", "", false},
                                      KeyCase{"阳光学前班", "", "阳光学前班 ", "", true},
                                      KeyCase{"阳光学前班", "", "阳光", "", true},
                                      KeyCase{"ABC班", "", "abc班", "", true}),
                         ProgramName());

// Files a chosen path may name that hold no records of the program.
struct RefusedFile {
    // The name of the case in test output.
    const char* what;
    // Puts the file at path, or leaves the path empty for the case without a file. The password is
    // the one of the program directory, for cases that must not fail on it.
    std::function<void(const QString& path, const QString& password, const ProgramTraits&)> make;
};

// The function has no readable form, so the case prints as its name alone.
void PrintTo(const RefusedFile& given, std::ostream* out) { *out << given.what; }

class RefusedFileTest : public BureauCaseTest<RefusedFile> {};

TEST_P(RefusedFileTest, IsReportedOnceAndLeavesTheSummaryFileAsItWas) {
    store_records({full_record(program_, QStringLiteral("370200001"))});
    const QByteArray before = file_bytes(dir_.local_record_file());
    // The year in the name keeps pssummary from objecting to the name, so that the contents
    // decide.
    const QString chosen = elsewhere_.filePath(QStringLiteral("2021年选择的.edb"));
    given().make(chosen, dir_.password(), program_);
    start_import(ui::Answer::no);
    expect_refused(*this, chosen);
    // A refused file must not cost the summary anything, so the bytes are compared and not just
    // the records.
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
}

// Two programs with four files each make eight runs.
INSTANTIATE_TEST_SUITE_P(
    BothPrograms, RefusedFileTest,
    both_programs_with(
        RefusedFile{"missing", [](const QString&, const QString&, const ProgramTraits&) {}},
        RefusedFile{"plain text",
                    [](const QString& path, const QString&, const ProgramTraits&) {
                        // Plain text that carries a plausible key: it is not a record file,
                        // whatever it says.
                        test_support::write_bytes(path, "m1,m2,m3\n甲区,甲园,370200001\n");
                    }},
        RefusedFile{"another password",
                    [](const QString& path, const QString&, const ProgramTraits& program) {
                        // Layout, width and record are the program's own, which leaves the
                        // password as the one reason to refuse it.
                        ASSERT_TRUE(test_support::make_record_file(
                            path, QStringLiteral("另一个口令"),
                            {program.unit(QStringLiteral("乙"), QStringLiteral("370200002"),
                                          QStringLiteral("甲区"))},
                            program.field_count));
                    }},
        RefusedFile{"the other program's layout",
                    [](const QString& path, const QString& password, const ProgramTraits& program) {
                        // Here the password is right and the width is that of the other program:
                        // kgsummary gets a file of preschool_field_count fields, pssummary one of
                        // kindergarten_field_count.
                        ASSERT_TRUE(test_support::make_record_file(
                            path, password,
                            {Record(program.other_field_count, QStringLiteral("1"))},
                            program.other_field_count));
                    }}),
    ProgramName());

}  // namespace
}  // namespace inspection::bureau_windows
