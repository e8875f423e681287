// 数据导入 and 选择确定: what reaches the summary file from the kindergartens' submission files.
#include <gmock/gmock.h>
#include <QDir>
#include <QLabel>

#include "common/record/preschool_fields.h"
#include "kgsummary_window_fixture.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Asked by 数据导入 before a file can be chosen; the answer alone decides whether the summary is
// emptied.
const Message empty_question{QStringLiteral("是否清空以前的数据？"), QString(),
                             ui::Buttons::yes_no};
const Message added = ok_message(QStringLiteral("该园数据导入成功，请继续导入！"));
const Message duplicate = ok_message(QStringLiteral("该园数据已经导入，请不要重复导入！"));

// A record with a text of its own in every field, verdict and verdict date included.
Record full_record(const QString& code) {
    // Since no two fields hold the same text, a column that is dropped or swapped on import
    // changes the comparison. Field 3 of code 370200001, for example, starts out as
    // "370200001-值3".
    Record record(kindergarten_field_count);
    // Field numbers start at 1 and vector positions at 0, hence the minus one. The loop variable
    // hides the helper function field inside the loop, so the helper can be called only after it.
    for (int field = 1; field <= kindergarten_field_count; ++field) {
        record[field - 1] = QStringLiteral("%1-值%2").arg(code).arg(field);
    }
    // The import compares codes, so this field must hold the bare code instead of the numbered
    // text.
    field(record, kindergarten::code) = code;
    return record;
}

class ImportCommandsTest : public KgsummaryWindowTest {
protected:
    // 选择确定 on a chosen file, answering OK to each message.
    void import_expecting(const QString& chosen, const std::vector<Message>& messages) {
        // The file answer must be waiting before the click, because the dialog opens while the
        // click is handled. An empty path stands for a cancelled dialog.
        dialogs_.answer_open_file(chosen);
        expect_messages([this] { click("按钮2"); }, messages);
    }
    // Leaves the window with the import panel open, which the click on 按钮2 needs. The answer is
    // queued first because the question comes up during the menu call.
    void start_import(ui::Answer empty_first) {
        dialogs_.answer(empty_first);
        menu("数据导入");
        EXPECT_THAT(dialogs_.take_messages(), ElementsAre(empty_question));
    }
};

TEST_F(ImportCommandsTest, ImportDataShowsOnlyTheImportPanel) {
    store_records({kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001"))});
    // Brings up the record panels first, so that the checks below see them being hidden rather
    // than never shown.
    menu("浏览数据");
    start_import(ui::Answer::no);
    for (const char* shown : {"标签43", "编辑框35", "按钮2"}) {
        EXPECT_TRUE(control(shown).isVisible()) << shown;
    }
    for (const char* hidden : {"标签44", "分组框1", "分组框2", "分组框3", "分组框6", "分组框7"}) {
        EXPECT_FALSE(control(hidden).isVisible()) << hidden;
    }
}

TEST_F(ImportCommandsTest, AnsweredYesEmptiesTheSummaryFileEvenWithoutAnImport) {
    store_records({kindergarten(QStringLiteral("甲园"), QStringLiteral("370200001")),
                   kindergarten(QStringLiteral("乙园"), QStringLiteral("370200002"))});
    start_import(ui::Answer::yes);
    // The file is already empty once the question is answered, although no submission file was
    // chosen.
    EXPECT_THAT(stored_records(), IsEmpty());
}

TEST_F(ImportCommandsTest, AnsweredNoKeepsTheSummaryFile) {
    const std::vector<Record> before{full_record(QStringLiteral("370200001"))};
    store_records(before);
    start_import(ui::Answer::no);
    EXPECT_EQ(stored_records(), before);
}

TEST_F(ImportCommandsTest, AppendsEachNewKindergartenWithAllItsFieldsAndRefusesAKnownCode) {
    // The stored code 370200009 is higher than the submitted ones, so the expected order earlier,
    // first, second proves that records are appended and not sorted by code.
    const Record earlier = full_record(QStringLiteral("370200009"));
    store_records({earlier});
    const Record first = full_record(QStringLiteral("370200001"));
    const Record second = full_record(QStringLiteral("370200002"));
    // Same code as first but another name. It must be refused because of a record added moments
    // before in the same run, and the record after it must still be imported.
    Record first_again = full_record(QStringLiteral("370200001"));
    field(first_again, kindergarten::name) = QStringLiteral("改了名的园");
    start_import(ui::Answer::no);
    const QString chosen =
        outside_file(QStringLiteral("2021年三园上报数据库.edb"), {first, first_again, second});
    import_expecting(chosen, {added, duplicate, added});
    EXPECT_THAT(stored_records(), ElementsAre(earlier, first, second))
        << "verdicts and the verdict date are copied as they stand";
    // The filter is compared character for character, and the list has one entry because the file
    // dialog opened once.
    EXPECT_THAT(dialogs_.open_file_filters(),
                ElementsAre(QStringLiteral("数据库文件（*.edb)|*.edb")));
    EXPECT_EQ(text_of("编辑框35"), chosen);
    EXPECT_TRUE(control("按钮2").isVisible()) << "the import panel stays for the next file";
}

TEST_F(ImportCommandsTest, ImportingTheSameFileAgainRefusesEveryRecord) {
    start_import(ui::Answer::yes);
    const QString chosen = outside_file(
        QStringLiteral("两园.edb"),
        {full_record(QStringLiteral("370200001")), full_record(QStringLiteral("370200002"))});
    import_expecting(chosen, {added, added});
    // Bytes are a stricter measure than records: a run that refuses everything must leave the file
    // exactly as the first run wrote it.
    const QByteArray after_first = bytes_of(dir_.local_record_file());
    import_expecting(chosen, {duplicate, duplicate});
    EXPECT_EQ(bytes_of(dir_.local_record_file()), after_first);
}

// One stored and one submitted kindergarten. When imported is false, the duplicate message is
// expected and the stored record must remain alone.
struct CodeCase {
    const char* stored_name;
    const char* stored_code;
    const char* submitted_name;
    const char* submitted_code;
    bool imported;
};

// GoogleTest finds this overload through the namespace of CodeCase, so it must stay beside the
// type. The quotes make a trailing blank in a code visible in the output.
void PrintTo(const CodeCase& given, std::ostream* out) {
    *out << "stored \"" << given.stored_code << "\", submitted \"" << given.submitted_code << '"';
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base, as ImportCommandsTest already has one.
class DuplicateCodeTest : public ImportCommandsTest,
                          public ::testing::WithParamInterface<CodeCase> {};

TEST_P(DuplicateCodeTest, TellsKindergartensApartByTheirExactCode) {
    const CodeCase& given = GetParam();
    const Record stored =
        kindergarten(QString::fromUtf8(given.stored_name), QString::fromUtf8(given.stored_code));
    store_records({stored});
    const Record submitted = kindergarten(QString::fromUtf8(given.submitted_name),
                                          QString::fromUtf8(given.submitted_code));
    start_import(ui::Answer::no);
    import_expecting(outside_file(QStringLiteral("上报.edb"), {submitted}),
                     {given.imported ? added : duplicate});
    if (given.imported) {
        EXPECT_THAT(stored_records(), ElementsAre(stored, submitted));
    } else {
        EXPECT_THAT(stored_records(), ElementsAre(stored));
    }
}

// Only the code counts, and it must match exactly: another name with the same code is refused,
// while a change of letter case or a trailing blank makes a new kindergarten. Two empty codes are
// equal to each other, but an empty code differs from 370200001.
INSTANTIATE_TEST_SUITE_P(
    Codes, DuplicateCodeTest,
    ::testing::Values(CodeCase{"甲园", "370200001", "甲园", "370200001", false},
                      CodeCase{"甲园", "370200001", "乙园", "370200001", false},
                      CodeCase{"甲园", "370200001", "甲园", "370200002", true},
                      CodeCase{"甲园", "37020000a", "甲园", "37020000A", true},
                      CodeCase{"甲园", "370200001", "甲园", "370200001 ", true},
                      CodeCase{"甲园", "", "乙园", "", false},
                      CodeCase{"甲园", "370200001", "乙园", "", true}));

TEST_F(ImportCommandsTest, CancellingTheFileDialogChangesNothing) {
    const std::vector<Record> before{full_record(QStringLiteral("370200001"))};
    store_records(before);
    start_import(ui::Answer::no);
    // After a cancelled dialog neither a message nor a path may appear.
    import_expecting(QString(), {});
    EXPECT_EQ(text_of("编辑框35"), QString());
    EXPECT_EQ(stored_records(), before);
}

TEST_F(ImportCommandsTest, AFileWithoutRecordsImportsNothingSilently) {
    const std::vector<Record> before{full_record(QStringLiteral("370200001"))};
    store_records(before);
    start_import(ui::Answer::no);
    // A readable file with zero records is no failure: its path is shown, but there is nothing to
    // report. RefusedFileTest covers the files that do lead to a message.
    const QString chosen = outside_file(QStringLiteral("空.edb"), {});
    import_expecting(chosen, {});
    EXPECT_EQ(text_of("编辑框35"), chosen);
    EXPECT_EQ(stored_records(), before);
}

// Files a chosen path may name that hold no kindergarten records.
struct RefusedFile {
    const char* what;
    // Puts the file at path, which does not exist beforehand; the case that does nothing therefore
    // tests a missing file. The password is the program's own, for cases that must differ in
    // something else.
    std::function<void(const QString& path, const QString& password)> make;
};

void PrintTo(const RefusedFile& given, std::ostream* out) { *out << given.what; }

class RefusedFileTest : public ImportCommandsTest,
                        public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedFileTest, IsReportedOnceAndLeavesTheSummaryFileAsItWas) {
    store_records({full_record(QStringLiteral("370200001"))});
    // Taken before the import starts, so that any rewrite of the summary file would be noticed.
    const QByteArray before = bytes_of(dir_.local_record_file());
    const QString chosen = elsewhere_.filePath(QStringLiteral("选择的.edb"));
    GetParam().make(chosen, dir_.password());
    start_import(ui::Answer::no);
    dialogs_.answer_open_file(chosen);
    // import_expecting needs complete messages, but here only the beginning of the text is fixed.
    // The OK is therefore queued by hand and the message examined in parts.
    dialogs_.answer_ok();
    click("按钮2");
    const std::vector<Message> seen = dialogs_.take_messages();
    // Fatal on purpose, since seen[0] below needs an entry. Exactly one message also means that
    // the failure is not repeated for each record.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0].text.toStdString(), StartsWith("数据导入失败"));
    EXPECT_EQ(seen[0].title, QString());
    EXPECT_EQ(seen[0].buttons, ui::Buttons::ok);
    EXPECT_EQ(bytes_of(dir_.local_record_file()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedFile{"missing", [](const QString&, const QString&) {}},
        RefusedFile{"plain text",
                    [](const QString& path, const QString&) {
                        // The file is closed, and its contents flushed, when this object goes out
                        // of scope at the end of the lambda. A failing ASSERT in here leaves only
                        // the lambda, not the test that called it.
                        QFile file(path);
                        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                        file.write("m1,m2,m3\n甲区,甲园,370200001\n");
                    }},
        RefusedFile{"another password",
                    [](const QString& path, const QString&) {
                        // The field count is the right one, so the password is what makes this
                        // file unreadable.
                        ASSERT_TRUE(create_record_file(path, QStringLiteral("另一个口令"),
                                                       kindergarten_field_count));
                        ASSERT_TRUE(test_support::write_records(
                            path, QStringLiteral("另一个口令"),
                            {kindergarten(QStringLiteral("甲园"), QStringLiteral("370200002"))}));
                    }},
        RefusedFile{"preschool-class layout", [](const QString& path, const QString& password) {
                        // Here the password is right and the number of fields is not. The count is
                        // also passed to write_records, which the other calls leave at its
                        // default.
                        ASSERT_TRUE(create_record_file(path, password, preschool_field_count));
                        ASSERT_TRUE(test_support::write_records(
                            path, password, {Record(preschool_field_count, QStringLiteral("1"))},
                            preschool_field_count));
                    }}));

TEST_F(ImportCommandsTest, AMissingSummaryFileStopsTheImportWithoutMakingOne) {
    // The question can still be answered without a summary file; the failure is reported only when
    // a submission is imported. The submitted record is a valid one, so the missing summary is the
    // sole cause.
    ASSERT_TRUE(QFile::remove(dir_.local_record_file()));
    const QString chosen =
        outside_file(QStringLiteral("上报.edb"), {full_record(QStringLiteral("370200001"))});
    start_import(ui::Answer::no);
    dialogs_.answer_open_file(chosen);
    dialogs_.answer_ok();
    click("按钮2");
    const std::vector<Message> seen = dialogs_.take_messages();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0].text.toStdString(), StartsWith("数据导入失败"));
    EXPECT_FALSE(QFile::exists(dir_.local_record_file()));
}

}  // namespace
}  // namespace inspection::kgsummary
