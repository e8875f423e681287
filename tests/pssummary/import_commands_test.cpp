// 数据导入 and 选择确定: which preschool classes reach the summary file from a chosen file.
#include <gmock/gmock.h>
#include <QDir>

#include "pssummary_window_fixture.h"

namespace inspection::pssummary {
namespace {

using test_support::file_bytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Built member by member because this question offers yes and no, while the other messages here
// come from ok_message.
const Message empty_question{QStringLiteral("是否清空以前的数据？"), QString(),
                             ui::Buttons::yes_no};
const Message imported = ok_message(QStringLiteral("数据导入成功！"));
const Message duplicate = ok_message(QStringLiteral("该学前班数据已经导入，请不要重复导入！"));
const Message not_this_year = ok_message(
    QStringLiteral("没有找到需要导入的数据库！或导入的数据库不是今年的！请检查后再导入！"));

// A class with a text of its own in every field, verdict flags and verdict date included.
Record full_record(const QString& name) {
    // Fields are numbered from 1 and stored from index 0, so field 1 of 甲班 first reads 甲班-值1. Such
    // texts are no valid flags or dates, which means an import that interprets or reformats a
    // field instead of copying it shows up in the comparison.
    Record record(preschool_field_count);
    for (int n = 1; n <= preschool_field_count; ++n) {
        record[n - 1] = QStringLiteral("%1-值%2").arg(name).arg(n);
    }
    // Set after the loop, which also filled the name field. The tests on duplicates need the plain
    // name here.
    field(record, preschool::name) = name;
    return record;
}

class ImportCommandsTest : public PssummaryWindowTest {
protected:
    // The answer is queued before the command because the question is asked while the command
    // runs. Taking the messages here leaves later checks with only what the import itself says.
    void start_import(ui::Answer empty_first) {
        dialogs_.answer(empty_first);
        menu("数据导入");
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(empty_question));
    }
    // 选择确定 on a chosen file (an empty path cancels), answering OK to each message.
    void import_expecting(const QString& chosen, const std::vector<Message>& messages) {
        // The path is queued first, as the click opens the file dialog and runs the import before
        // it returns.
        dialogs_.answer_open_file(chosen);
        expect_messages([this] { click("按钮2"); }, messages);
    }
    // Names come back in QDir's default name order, so tests can compare them with lists written
    // in that order.
    QStringList files_in(const char* folder) const {
        return QDir(dir_.file(QString::fromUtf8(folder))).entryList(QDir::Files);
    }
    // The files hold no records, because the tests that use them look only at which names are
    // present.
    void place(const char* folder, const QStringList& names) {
        for (const QString& name : names) {
            make_file(dir_.file(QString::fromUtf8(folder) + u'/' + name), {});
        }
    }
    // A file in a folder of its own below the directory outside the program directory.
    QString file_in_folder(const QString& folder, const QString& name,
                           const std::vector<Record>& records) {
        // EXPECT is used since the ASSERT macros return without a value and cannot stand in a
        // function that returns a QString. mkpath also succeeds when the folder already exists.
        EXPECT_TRUE(QDir(elsewhere_.path()).mkpath(folder));
        return outside_file(folder + u'/' + name, records);
    }
};

TEST_F(ImportCommandsTest, ImportDataShowsOnlyTheImportPanel) {
    // A stored record and the two commands after it bring up the record and search panels, so the
    // import has panels to hide.
    store_records({full_record(QStringLiteral("甲班"))});
    menu("浏览数据");
    menu("查询数据");
    start_import(ui::Answer::no);
    for (const char* shown : {"标签46", "编辑框35", "按钮2"}) {
        EXPECT_TRUE(control(shown).isVisible()) << shown;
    }
    for (const char* hidden : {"标签44", "分组框1", "分组框2", "分组框6", "分组框7"}) {
        EXPECT_FALSE(control(hidden).isVisible()) << hidden;
    }
}

TEST_F(ImportCommandsTest, YesEmptiesTheSummaryFileAndNoKeepsIt) {
    const std::vector<Record> before{full_record(QStringLiteral("甲班")),
                                     full_record(QStringLiteral("乙班"))};
    // Both answers are tried on the same file, No first, so the second check starts from a summary
    // known to be full.
    store_records(before);
    start_import(ui::Answer::no);
    EXPECT_EQ(stored_records(), before);
    start_import(ui::Answer::yes);
    EXPECT_THAT(stored_records(), IsEmpty());
    // Emptied, and then the file dialog cancelled: the summary stays empty.
    import_expecting(QString(), {});
    EXPECT_THAT(stored_records(), IsEmpty());
    EXPECT_EQ(text_of("编辑框35"), QString());
}

TEST_F(ImportCommandsTest, RemovesFromTheDataFolderOnlyTheCopyOfLastYearsFirstArchive) {
    place("历年数据", {QStringLiteral("2020年乙区学前班汇总数据库.edb"),
                       QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                       QStringLiteral("2019年甲区学前班汇总数据库.edb")});
    // Listed in name order, the order in which files_in returns them, so the indexes used in the
    // check below match its result.
    const QStringList data{QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                           QStringLiteral("2020年乙区学前班汇总数据库.edb"),
                           QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                           QStringLiteral("2021年甲区学前班汇总数据库.edb")};
    place("数据", data);
    // Taken before the import so that the archives can be compared afterwards: only the copy in 数据
    // may go, never the archive it matches.
    const QStringList archives = files_in("历年数据");
    start_import(ui::Answer::no);
    // "2020年乙区…" comes before "2020年甲区…" in name order.
    EXPECT_THAT(files_in("数据"), ElementsAre(data[0], data[2], data[3]));
    EXPECT_EQ(files_in("历年数据"), archives);
}

TEST_F(ImportCommandsTest, WithoutAnArchiveOfLastYearTheDataFolderStaysAsItWas) {
    // There are archives for the years on both sides of 2020 but none for 2020 itself. The 2020
    // file in 数据 must therefore stay, as it is an archive of last year that names the file to
    // remove, not the year of the file in 数据.
    place("历年数据", {QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                       QStringLiteral("2021年甲区学前班汇总数据库.edb")});
    place("数据", {QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                   QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                   QStringLiteral("2021年甲区学前班汇总数据库.edb")});
    const QStringList before = files_in("数据");
    start_import(ui::Answer::no);
    EXPECT_EQ(files_in("数据"), before);
}

TEST_F(ImportCommandsTest, AppendsEachNewClassWithAllItsFieldsAndRefusesAKnownName) {
    const Record earlier = full_record(QStringLiteral("旧班"));
    store_records({earlier});
    const Record first = full_record(QStringLiteral("甲班"));
    const Record second = full_record(QStringLiteral("乙班"));
    // The same name with another district still counts as the same class.
    Record first_again = full_record(QStringLiteral("甲班"));
    field(first_again, preschool::district) = QStringLiteral("乙区");
    start_import(ui::Answer::no);
    // The order covers each case in turn: 甲班 is new, its second copy clashes with a record added
    // moments before in this same import, 旧班 clashes with one stored earlier, and 乙班 shows that
    // the import goes on after a refusal. That gives two refusals and one closing success message.
    const QString chosen = outside_file(QStringLiteral("2021年甲区学前班汇总数据库.edb"),
                                        {first, first_again, earlier, second});
    import_expecting(chosen, {duplicate, duplicate, imported});
    EXPECT_THAT(stored_records(), ElementsAre(earlier, first, second))
        << "verdicts and the verdict date are copied as they stand";
    EXPECT_THAT(dialogs_.open_file_filters(),
                ElementsAre(QStringLiteral("数据库文件（*.edb)|*.edb")));
    EXPECT_EQ(text_of("编辑框35"), chosen);
    EXPECT_TRUE(control("按钮2").isVisible()) << "the import panel stays for the next file";
}

TEST_F(ImportCommandsTest, ImportingTheSameFileAgainRefusesEveryClass) {
    // Answering yes makes the test start from an empty summary.
    start_import(ui::Answer::yes);
    const QString chosen =
        outside_file(QStringLiteral("2021年两班.edb"),
                     {full_record(QStringLiteral("甲班")), full_record(QStringLiteral("乙班"))});
    import_expecting(chosen, {imported});
    // Bytes are compared, not records, so a second import that adds nothing must also leave the
    // file itself identical.
    const QByteArray after_first = file_bytes(dir_.local_record_file());
    import_expecting(chosen, {duplicate, duplicate, imported});
    EXPECT_EQ(file_bytes(dir_.local_record_file()), after_first);
}

TEST_F(ImportCommandsTest, AFileWithoutRecordsAddsNothingAndStillSucceeds) {
    const std::vector<Record> before{full_record(QStringLiteral("甲班"))};
    store_records(before);
    start_import(ui::Answer::no);
    // With no record to refuse or add, the success message is the only one expected.
    import_expecting(outside_file(QStringLiteral("2021年空.edb"), {}), {imported});
    EXPECT_EQ(stored_records(), before);
}

// One pair of names and whether the second counts as a new class. The texts are UTF-8 and are
// converted in the test.
struct NameCase {
    const char* stored;
    const char* submitted;
    bool added;
};

// googletest finds this function through the namespace and prints it for a failed case; otherwise
// it would show the struct's raw bytes. The quotes make a trailing blank visible.
void PrintTo(const NameCase& given, std::ostream* out) {
    *out << "stored \"" << given.stored << "\", submitted \"" << given.submitted << '"';
}

class DuplicateNameTest : public ImportCommandsTest,
                          public ::testing::WithParamInterface<NameCase> {};

TEST_P(DuplicateNameTest, TellsClassesApartByTheirExactName) {
    const NameCase& given = GetParam();
    // Another district and other figures do not make another class.
    const Record stored = preschool_class(QString::fromUtf8(given.stored), QStringLiteral("甲区"));
    Record submitted = preschool_class(QString::fromUtf8(given.submitted), QStringLiteral("乙区"));
    field(submitted, preschool::children) = QStringLiteral("30");
    store_records({stored});
    start_import(ui::Answer::no);
    // A refusal does not end the import, so the success message follows the duplicate message even
    // when nothing was added.
    import_expecting(
        outside_file(QStringLiteral("2021年上报.edb"), {submitted}),
        given.added ? std::vector<Message>{imported} : std::vector<Message>{duplicate, imported});
    if (given.added) {
        EXPECT_THAT(stored_records(), ElementsAre(stored, submitted));
    } else {
        EXPECT_THAT(stored_records(), ElementsAre(stored));
    }
}

// The comparison neither trims, nor matches parts, nor ignores case: a trailing blank, the shorter
// 阳光 and the lower-case abc班 each make a new class. Two empty names are equal, so the second one
// is refused.
INSTANTIATE_TEST_SUITE_P(Names, DuplicateNameTest,
                         ::testing::Values(NameCase{"阳光学前班", "阳光学前班", false},
                                           NameCase{"", "", false},
                                           NameCase{"阳光学前班", "阳光学前班 ", true},
                                           NameCase{"阳光学前班", "阳光", true},
                                           NameCase{"ABC班", "abc班", true}));

struct YearCase {
    const char* folder;  // below the outside directory; empty for none
    const char* name;
    bool passes;
};

void PrintTo(const YearCase& given, std::ostream* out) {
    *out << given.folder << '/' << given.name;
}

class YearCheckTest : public ImportCommandsTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearCheckTest, TakesOnlyAPathThatCarriesThisYear) {
    const YearCase& given = GetParam();
    const std::vector<Record> before{full_record(QStringLiteral("旧班"))};
    store_records(before);
    // Kept as bytes so that a refused path can be shown to leave the summary file wholly
    // unwritten.
    const QByteArray bytes = file_bytes(dir_.local_record_file());
    const Record submitted = full_record(QStringLiteral("新班"));
    start_import(ui::Answer::no);
    const QString chosen =
        file_in_folder(QString::fromUtf8(given.folder), QString::fromUtf8(given.name), {submitted});
    import_expecting(chosen, {given.passes ? imported : not_this_year});
    // The chosen path appears in the box whether or not it passes the check.
    EXPECT_EQ(text_of("编辑框35"), chosen);
    if (given.passes) {
        EXPECT_THAT(stored_records(), ElementsAre(before[0], submitted));
    } else {
        EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
    }
}

// The four digits 2021 must stand together somewhere in the path. The folder alone is enough, even
// with 2020 in the file name, and no 年 needs to follow, as in 20210615. The last case has the
// digits only in pieces, 2-0-2-1 and 202年1, and is refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, YearCheckTest,
    ::testing::Values(YearCase{"上报", "2021年甲区学前班汇总数据库.edb", true},
                      YearCase{"2021年上报", "2020年甲区学前班汇总数据库.edb", true},
                      YearCase{"上报", "甲区20210615.edb", true},
                      YearCase{"上报", "2020年甲区学前班汇总数据库.edb", false},
                      YearCase{"上报", "甲区学前班汇总数据库.edb", false},
                      YearCase{"2-0-2-1", "202年1.edb", false}));

// Files a chosen path may name that hold no preschool-class records.
struct RefusedFile {
    const char* what;
    std::function<void(const QString& path, const QString& password)> make;
};

void PrintTo(const RefusedFile& given, std::ostream* out) { *out << given.what; }

class RefusedFileTest : public ImportCommandsTest,
                        public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsReportedOnceAndLeavesTheSummaryFileAsItWas) {
    store_records({full_record(QStringLiteral("甲班"))});
    const QByteArray before = file_bytes(dir_.local_record_file());
    // The name carries 2021, so the year check lets it pass and the refusal has to come from the
    // file's content or absence.
    const QString chosen = elsewhere_.filePath(QStringLiteral("2021年选择的.edb"));
    GetParam().make(chosen, dir_.password());
    start_import(ui::Answer::no);
    // The steps of import_expecting are written out here because it needs complete messages, while
    // this test fixes only how the text begins.
    dialogs_.answer_open_file(chosen);
    dialogs_.answer_ok();
    click("按钮2");
    const std::vector<Message> seen = dialogs_.take_messages();
    // ASSERT stops the test here if there is no message, before seen[0] is read.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0].text.toStdString(), StartsWith("数据导入失败"));
    EXPECT_EQ(seen[0].title, QString());
    EXPECT_EQ(seen[0].buttons, ui::Buttons::ok);
    EXPECT_EQ(file_bytes(dir_.local_record_file()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"missing", [](const QString&, const QString&) {}},
        RefusedFile{"plain text",
                    [](const QString& path, const QString&) {
                        // Ordinary text under the expected file extension, so the name alone must
                        // not be trusted.
                        test_support::write_bytes(path, "m1,m2\n甲区,甲班\n");
                    }},
        RefusedFile{"another password",
                    [](const QString& path, const QString&) {
                        // The record layout is right and only the password differs from the
                        // program's.
                        ASSERT_TRUE(test_support::make_record_file(
                            path, QStringLiteral("另一个口令"),
                            {preschool_class(QStringLiteral("乙班"))}, preschool_field_count));
                    }},
        RefusedFile{"kindergarten layout", [](const QString& path, const QString& password) {
                        // The password is right, so the file opens, but its records have the field
                        // count of the other form.
                        ASSERT_TRUE(test_support::make_record_file(
                            path, password, {Record(kindergarten_field_count, QStringLiteral("1"))},
                            kindergarten_field_count));
                    }}));

}  // namespace
}  // namespace inspection::pssummary
