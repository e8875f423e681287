// What only pssummary does in the commands both bureau programs have: the year check of 选择确定,
// the removal of last year's copy from 数据 on 数据导入, and 查询数据 showing the save button.
#include <gmock/gmock.h>
#include <QDir>

#include "pssummary_window_fixture.h"

namespace inspection::pssummary {
namespace {

using test_support::file_bytes;
using ::testing::ElementsAre;

const Message imported = ok_message(QStringLiteral("数据导入成功！"));
const Message not_this_year = ok_message(
    QStringLiteral("没有找到需要导入的数据库！或导入的数据库不是今年的！请检查后再导入！"));

// place fills a folder with files that are given no records, because the tests deriving from this
// class for the removal look at names alone.
class ImportTest : public PssummaryWindowTest {
protected:
    void place(const char* folder, const QStringList& names) {
        for (const QString& name : names) {
            make_file(dir_.file(QString::fromUtf8(folder) + u'/' + name), {});
        }
    }
};

TEST_F(ImportTest, RemovesFromTheDataFolderOnlyTheCopyOfLastYearsFirstArchive) {
    place("历年数据", {QStringLiteral("2020年乙区学前班汇总数据库.edb"),
                       QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                       QStringLiteral("2019年甲区学前班汇总数据库.edb")});
    // Kept in name order, because the listing of 数据 after the import is compared with it entry by
    // entry. With the clock on 15 June 2021 last year is 2020, so data[1] is the one entry that
    // goes, while the other 2020 copy and the years on either side stay.
    const QStringList data{QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                           QStringLiteral("2020年乙区学前班汇总数据库.edb"),
                           QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                           QStringLiteral("2021年甲区学前班汇总数据库.edb")};
    place("数据", data);
    // Taken before the import starts, to show that the archive only names the file to remove and
    // loses nothing itself.
    const QStringList archives = files_in(QStringLiteral("历年数据"));
    start_import(ui::Answer::no);
    // "2020年乙区…" comes before "2020年甲区…" in name order.
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(data[0], data[2], data[3]));
    EXPECT_EQ(files_in(QStringLiteral("历年数据")), archives);
}

TEST_F(ImportTest, WithoutAnArchiveOfLastYearTheDataFolderStaysAsItWas) {
    place("历年数据", {QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                       QStringLiteral("2021年甲区学前班汇总数据库.edb")});
    // A 2020 copy lies in 数据 all the same. It has to survive, because what is removed follows from
    // the names in 历年数据 and not from the year of the copy.
    place("数据", {QStringLiteral("2019年甲区学前班汇总数据库.edb"),
                   QStringLiteral("2020年甲区学前班汇总数据库.edb"),
                   QStringLiteral("2021年甲区学前班汇总数据库.edb")});
    const QStringList before = files_in(QStringLiteral("数据"));
    start_import(ui::Answer::no);
    EXPECT_EQ(files_in(QStringLiteral("数据")), before);
}

struct YearCase {
    const char* folder;  // below the outside directory; empty for none
    const char* name;
    bool passes;
};

void PrintTo(const YearCase& given, std::ostream* out) {
    *out << given.folder << '/' << given.name;
}

class YearCheckTest : public ImportTest, public ::testing::WithParamInterface<YearCase> {};

// The record file's bytes are taken before the import starts, so a refusal must leave the file
// untouched. Answering no to the question about clearing keeps the old summary, so an accepted
// file is added behind it: 旧班 first, then 新班.
TEST_P(YearCheckTest, TakesOnlyAPathThatCarriesThisYear) {
    const YearCase& given = GetParam();
    const std::vector<Record> before{judged(QStringLiteral("旧班"))};
    store_records(before);
    const QByteArray bytes = file_bytes(dir_.local_record_file());
    const Record submitted = judged(QStringLiteral("新班"));
    start_import(ui::Answer::no);
    const QString folder = QString::fromUtf8(given.folder);
    EXPECT_TRUE(QDir(elsewhere_.path()).mkpath(folder));
    const QString chosen = outside_file(folder + u'/' + QString::fromUtf8(given.name), {submitted});
    import_expecting(chosen, {given.passes ? imported : not_this_year});
    // The box shows the chosen path whether the file was taken or refused.
    EXPECT_EQ(text_of("编辑框35"), chosen);
    if (given.passes) {
        EXPECT_THAT(stored_records(), ElementsAre(before[0], submitted));
    } else {
        EXPECT_EQ(file_bytes(dir_.local_record_file()), bytes);
    }
}

// The year may stand anywhere in the path: a folder 2021年上报 lets a 2020 file through, and 20210615
// counts because it begins with 2021. The digits must be adjacent, so 2-0-2-1 and 202年1 do not
// pass.
INSTANTIATE_TEST_SUITE_P(
    Paths, YearCheckTest,
    ::testing::Values(YearCase{"上报", "2021年甲区学前班汇总数据库.edb", true},
                      YearCase{"2021年上报", "2020年甲区学前班汇总数据库.edb", true},
                      YearCase{"上报", "甲区20210615.edb", true},
                      YearCase{"上报", "2020年甲区学前班汇总数据库.edb", false},
                      YearCase{"上报", "甲区学前班汇总数据库.edb", false},
                      YearCase{"2-0-2-1", "202年1.edb", false}));

TEST_F(PssummaryWindowTest, QueryDataAlsoShowsTheSaveButton) {
    menu("查询数据");
    // isHidden tells only the button's own state, while isVisible also needs every parent shown.
    // That is why the button can count as shown here although its group is not.
    EXPECT_FALSE(control("按钮6").isHidden()) << "shown within its hidden group";
    EXPECT_FALSE(control("分组框6").isVisible());
}

}  // namespace
}  // namespace inspection::pssummary
