// 导入数据 with 选择确定, and 导出上报数据: what reaches the local record file, 数据 and 历年数据.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <functional>

#include "common/files/atomic_copy.h"
#include "kgfill_window_fixture.h"

namespace inspection::kgfill {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString export_refused = QStringLiteral("错误！无法导出上报数据。");
const Message class_balance = ok_message(
    QStringLiteral("在园幼儿总数与大中小班人数之和不相等，请返回仔细检查！"), export_refused);
const Message staff_balance = ok_message(
    QStringLiteral("教职工总数应该是园长数、专任教师数、保育员数、其他人员之和，请返回仔细检查！"),
    export_refused);
const Message exported = ok_message(QStringLiteral("上报报表导出成功！"));
const Message export_failed = ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！"));
const Message imported = ok_message(QStringLiteral("数据导入成功！"));

// A file that cannot be opened gives the same empty bytes as an empty one, so compare against a
// file known to hold records.
QByteArray bytes_of(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drives the window as a user would and then looks at the messages and the files on disk. Answers
// to dialogs are queued before the click or menu item that brings the dialog up, so a helper has
// to know beforehand how many messages to expect.
class ExchangeCommandsTest : public KgfillWindowTest {
protected:
    // Gives, for example, 2021年青岚幼儿园上报数据库.edb. The default year is the one an export gets when the
    // test leaves the clock alone.
    QString submission(const QString& name, int year = 2021) const {
        return QStringLiteral("%1年%2上报数据库.edb").arg(year).arg(name);
    }
    // An empty folder name lists the program directory itself. Hidden files are included so that a
    // leftover temporary file shows; a folder that does not exist lists as empty.
    QStringList files_in(const QString& folder) const {
        return QDir(dir_.file(folder)).entryList(QDir::Files | QDir::Hidden);
    }
    // Queues one OK for each expected message, then compares the whole list, so a missing, extra
    // or reordered message fails.
    void export_expecting(const std::vector<Message>& messages) {
        dialogs_.answer_ok(int(messages.size()));
        driver_.trigger_menu_item(QStringLiteral("导出上报数据"));
        EXPECT_EQ(dialogs_.take_messages(), messages);
    }
    // The menu item comes first and 按钮2 then asks for the file, so the chosen path and the OKs are
    // queued between the two.
    void import_expecting(const QString& chosen, const std::vector<Message>& messages) {
        driver_.trigger_menu_item(QStringLiteral("导入数据"));
        dialogs_.answer_open_file(chosen);
        dialogs_.answer_ok(int(messages.size()));
        driver_.click(QStringLiteral("按钮2"));
        EXPECT_EQ(dialogs_.take_messages(), messages);
    }
    // A kindergarten record file outside the program directory.
    QString outside_file(const std::vector<Record>& records, int field_count = 50,
                         const QString& key = QStringLiteral("907513")) {
        // Every call uses this one path and removes what was there, so a file made earlier in the
        // same test is gone after the next call.
        const QString path = elsewhere_.filePath(QStringLiteral("来自教育局.edb"));
        QFile::remove(path);
        EXPECT_TRUE(create_record_file(path, key, field_count));
        EXPECT_TRUE(test_support::write_records(path, key, records, field_count));
        return path;
    }
    // Types into the boxes without leaving them: the export reads the boxes as they stand.
    void type_all(const std::vector<std::pair<const char*, const char*>>& entries) {
        for (const auto& [box, text] : entries) {
            driver_.type_into(QString::fromUtf8(box), QString::fromUtf8(text));
        }
    }

    // Apart from the program directory, so that the files made here do not turn up in its
    // listings.
    QTemporaryDir elsewhere_;
};

TEST_F(ExchangeCommandsTest, ImportFromAnotherDirectoryReplacesTheLocalRecord) {
    store_records({saveable_record(QStringLiteral("旧园"))});
    const QString chosen = outside_file({saveable_record(QStringLiteral("新园"))});
    import_expecting(chosen, {imported});
    EXPECT_EQ(dialogs_.open_file_filters(),
              std::vector<QString>{QStringLiteral("数据库文件（*.edb)|*.edb")});
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("编辑框35")).text(), chosen);
    // The import takes over the file byte for byte; it does not write the records anew into the
    // old one.
    EXPECT_EQ(bytes_of(dir_.local_record_file()), bytes_of(chosen));
    // The form is not reloaded by the import; 查看数据 shows the imported record.
    EXPECT_TRUE(control<QLineEdit>(QStringLiteral("编辑框1")).text().isEmpty());
    driver_.trigger_menu_item(QStringLiteral("查看数据"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("编辑框1")).text(), QStringLiteral("新园"));
}

TEST_F(ExchangeCommandsTest, ImportReplacesTheLocalRecordFileWhileItIsOpen) {
    store_records({saveable_record(QStringLiteral("旧园"))});
    // Brings the form up on the old record first, so that the import has to replace a file already
    // in use.
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    import_expecting(outside_file({saveable_record(QStringLiteral("新园"))}), {imported});
    // Loads the form again. A handle kept on the replaced file would still show 旧园 here.
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("编辑框1")).text(), QStringLiteral("新园"));
}

TEST_F(ExchangeCommandsTest, RefusedImportsKeepTheLocalRecordFileAsItWas) {
    // Functions and not ready paths, because outside_file reuses one path: made all at once, the
    // preschool file would overwrite the one with the wrong password.
    const std::pair<const char*, std::function<QString()>> cases[] = {
        {"wrong password",
         [this] { return outside_file({saveable_record("x")}, 50, QStringLiteral("123456")); }},
        {"preschool layout", [this] { return outside_file({Record(20)}, 20); }},
        {"not a record file",
         [this] {
             const QString path = elsewhere_.filePath(QStringLiteral("文本.edb"));
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write("这不是数据文件");
             return path;
         }},
        {"missing", [this] { return elsewhere_.filePath(QStringLiteral("没有.edb")); }},
    };
    store_records({saveable_record(QStringLiteral("本园"))});
    const QByteArray before = bytes_of(dir_.local_record_file());
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const QString chosen = make();
        // The steps of import_expecting written out, since only the start of the message is
        // compared here and not its full text.
        driver_.trigger_menu_item(QStringLiteral("导入数据"));
        dialogs_.answer_open_file(chosen);
        dialogs_.answer_ok();
        driver_.click(QStringLiteral("按钮2"));
        const auto messages = dialogs_.take_messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("数据导入失败")))
            << messages[0].text.toStdString();
        EXPECT_EQ(bytes_of(dir_.local_record_file()), before);
    }
    // After all four refusals the local record file is still the only file in the program
    // directory, so no temporary copy stayed behind.
    EXPECT_THAT(files_in(QString()), ElementsAre(QStringLiteral("基础库.edb")));
}

TEST_F(ExchangeCommandsTest, ImportOfTheLocalFileItselfSucceedsAndCancelDoesNothing) {
    store_records({saveable_record(QStringLiteral("本园"))});
    const QByteArray before = bytes_of(dir_.local_record_file());
    // Source and target are one file: an import that emptied the target before reading the source
    // would lose the record.
    import_expecting(dir_.local_record_file(), {imported});
    EXPECT_EQ(bytes_of(dir_.local_record_file()), before);
    driver_.trigger_menu_item(QStringLiteral("导入数据"));
    // No path stands for a cancelled dialog. No OK is queued either, as no message may follow.
    dialogs_.answer_open_file(std::nullopt);
    driver_.click(QStringLiteral("按钮2"));
    EXPECT_THAT(dialogs_.take_messages(), IsEmpty());
    EXPECT_EQ(bytes_of(dir_.local_record_file()), before);
}

TEST_F(ExchangeCommandsTest, ExportRightAfterStartCopiesTheStoredRecordIntoBothFolders) {
    store_records({saveable_record(QStringLiteral("青岚幼儿园"))});
    // The form has not been loaded, so the exported name and data can come only from the stored
    // record.
    export_expecting({exported});
    const QString name = submission(QStringLiteral("青岚幼儿园"));
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(name));
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), ElementsAre(name));
    EXPECT_EQ(bytes_of(dir_.file(QStringLiteral("数据/") + name)),
              bytes_of(dir_.local_record_file()));
    EXPECT_EQ(bytes_of(dir_.file(QStringLiteral("历年数据/") + name)),
              bytes_of(dir_.local_record_file()));
    // Only hidden before, the entry panel stays hidden; the welcome panel is gone.
    EXPECT_FALSE(control(QStringLiteral("标签44")).isVisible());
    EXPECT_FALSE(control(QStringLiteral("分组框1")).isVisible());
}

TEST_F(ExchangeCommandsTest, AnEmptyLocalFileIsNotExported) {
    // Without store_records the local file has no record to export, and the command stops at this
    // message before it writes to 数据.
    export_expecting({ok_message(QStringLiteral("系统中没有数据，请在数据处理中填报！"))});
    EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());
}

TEST_F(ExchangeCommandsTest, BalancesAreTestedOnTheBoxesNotOnWhatIsStored) {
    store_records({saveable_record(QStringLiteral("青岚幼儿园"))});
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    // Both sums start out right: 100 = 40 + 30 + 30 for the children and 20 = 8 + 6 + 3 + 3 for
    // the staff. Each later step upsets one of them.
    type_all({{"编辑框4", "100"},
              {"编辑框5", "40"},
              {"编辑框6", "30"},
              {"编辑框7", "30"},
              {"编辑框12", "20"},
              {"编辑框20", "8"},
              {"编辑框14", "6"},
              {"编辑框16", "3"},
              {"编辑框18", "3"}});
    // Now 41 + 30 + 30 = 101 against 100. The stored record is unchanged, so a test made on it
    // would not notice.
    type_all({{"编辑框5", "41"}});
    export_expecting({class_balance});
    EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());

    // The classes add up again, so only the staff can be refused: 8 + 6 + 3 + 3.5 = 20.5 against
    // 20. Cutting the fraction off would give 20 and let the export through.
    type_all({{"编辑框5", "40"}, {"编辑框18", "3.5"}});
    export_expecting({staff_balance});
    EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());

    // With both sums right again the export goes through, so an earlier refusal does not block a
    // later try.
    type_all({{"编辑框18", "3"}});
    export_expecting({exported});
    EXPECT_THAT(files_in(QStringLiteral("数据")),
                ElementsAre(submission(QStringLiteral("青岚幼儿园"))));
}

TEST_F(ExchangeCommandsTest, TheStoredNameAndTheClocksYearNameTheFile) {
    store_records({saveable_record(QStringLiteral("旧名园"))});
    // The last day of a year other than the default, so the 2019 in the file's name can come only
    // from this clock.
    clock_.set_today(QDate(2019, 12, 31));
    driver_.trigger_menu_item(QStringLiteral("数据填报"));
    // Changes the name in the box without saving it; the file must still carry the stored name.
    enter(QStringLiteral("编辑框1"), QStringLiteral("新名园"));
    export_expecting({exported});
    EXPECT_THAT(files_in(QStringLiteral("数据")),
                ElementsAre(submission(QStringLiteral("旧名园"), 2019)));
}

TEST_F(ExchangeCommandsTest, ACorrectedExportReplacesTheEarlierFile) {
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("111111111"))});
    export_expecting({exported});
    // Same name and year, so the second export has the same file name as the first; only the code
    // tells the two apart.
    store_records({saveable_record(QStringLiteral("青岚幼儿园"), QStringLiteral("222222222"))});
    export_expecting({exported});
    for (const char* folder : {"数据/", "历年数据/"}) {
        const auto records = test_support::read_records(
            dir_.file(QString::fromUtf8(folder) + submission(QStringLiteral("青岚幼儿园"))),
            dir_.password());
        ASSERT_TRUE(records.has_value());
        // One record, so the second export replaced the file and did not append to it.
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ(field(records->front(), kindergarten::code), QStringLiteral("222222222"));
    }
}

TEST_F(ExchangeCommandsTest, ExportWithoutTheDataFolderFailsAndFilesNoArchive) {
    store_records({saveable_record(QStringLiteral("青岚幼儿园"))});
    // Only 数据 is taken away; 历年数据 is still there and could be written, yet must stay empty when
    // the main export fails.
    ASSERT_TRUE(QDir(dir_.file(QStringLiteral("数据"))).removeRecursively());
    export_expecting({export_failed});
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());
    // Needs its own check, because files_in gives an empty list for a missing folder as well as
    // for an empty one.
    EXPECT_FALSE(QFileInfo::exists(dir_.file(QStringLiteral("数据"))));
}

TEST_F(ExchangeCommandsTest, AnUnsafeNameWritesNothingAnywhere) {
    // The name goes into the middle of the file's name: a/b would give 2021年a/b上报数据库.edb, a path
    // through a subfolder. The record file itself stores such names, so it is the export that has
    // to refuse them.
    for (const char* name : {"../../逃逸", "a/b", "园:1", "园*"}) {
        SCOPED_TRACE(name);
        store_records({saveable_record(QString::fromUtf8(name))});
        export_expecting({export_failed});
        EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());
        EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());
        // The program directory is listed too, in case a file ended up outside both folders.
        EXPECT_THAT(files_in(QString()), ElementsAre(QStringLiteral("基础库.edb")));
    }
}

TEST_F(ExchangeCommandsTest, AnUnreadableLocalFileIsNotCopied) {
    QFile file(dir_.local_record_file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is there and its bytes can be read, so a plain copy would succeed. The export has
    // to open it as a record file to find out that it is none.
    file.write(QByteArray(4096, 'x'));
    // Closed before the export so that the bytes are on disk and not still in QFile's buffer.
    file.close();
    dialogs_.answer_ok();
    driver_.trigger_menu_item(QStringLiteral("导出上报数据"));
    const auto messages = dialogs_.take_messages();
    ASSERT_EQ(messages.size(), 1u);
    // Only the start is compared, which leaves the rest of the message free to vary.
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("本地数据文件无法打开")));
    EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());
}

}  // namespace
}  // namespace inspection::kgfill
