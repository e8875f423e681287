// 导出上报数据库 and the year archives of 查看2015年… to 查看2022年… and of the later archived
// years in both bureau programs.
#include <gmock/gmock.h>
#include <QDir>
#include <QFile>

#include "bureau_windows/bureau_window.h"
#include "bureau_windows/programs.h"
#include "bureau_windows/window_layout.h"

namespace inspection::bureau_windows {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Many of these tests tell the two sources apart by the prefix, 今 for the summary and 旧 for an
// archive, and the position by the number at the end of the name.
class ExportAndArchiveTest : public BureauWindowTest<> {
protected:
    // Records named <prefix><short noun><i>, such as 今园1, with verdicts.
    std::vector<Record> summary_of(const QString& prefix, int count) const {
        std::vector<Record> records;
        for (int i = 1; i <= count; ++i) {
            // For i = 3 the code is 370200003. Since names and codes differ, comparing whole
            // record lists also reveals a changed order.
            records.push_back(
                judged(named(prefix) + QString::number(i), QStringLiteral("37020000%1").arg(i)));
        }
        return records;
    }
    // An archive of the program directory holding the records.
    QString archive(const QString& name, const std::vector<Record>& records) {
        // The year items look for archives in this folder, so the file name decides which year
        // finds the file.
        const QString path = dir_.file(QStringLiteral("历年数据/") + name);
        make_file(path, records);
        return path;
    }
    // Moves the position by way of a query: the short noun with 2 behind it is first contained in
    // the name of record 2. The summary must hold records made by summary_of, and the found record
    // is on display afterwards.
    void go_to_record(int number) { query(program_.short_noun + QString::number(number)); }
    void export_expecting(const Message& message) {
        expect_messages([this] { menu("导出上报数据库"); }, {message});
    }
};

// 乙区 is stored first although its record has the higher code, so the name has to come from the
// first record in file order and not from sorted districts or codes.
TEST_P(ExportAndArchiveTest, CopiesTheSummaryIntoBothFoldersNamedAfterTheFirstDistrict) {
    const std::vector<Record> records{
        judged(named("乙"), QStringLiteral("370200002"), QStringLiteral("乙区")),
        judged(named("甲"), QStringLiteral("370200001"), QStringLiteral("甲区"))};
    store_records(records);
    export_expecting(exported);
    // 2021 is the year of the clock's default day, not of the day on which the test runs.
    const QString name = export_name(2021, QStringLiteral("乙区"));
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(name));
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), ElementsAre(name));
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name)), records);
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("历年数据/") + name)), records);
    EXPECT_EQ(stored_records(), records);
    // 标签44 is visible on a fresh window, so the export has to be what hides it.
    EXPECT_FALSE(control("标签44").isVisible());
}

// The second record does have a district, but it must not serve as a substitute: the name is built
// with an empty text and not with 乙区.
TEST_P(ExportAndArchiveTest, AnEmptyFirstDistrictLeavesItsPlaceInTheNameEmpty) {
    store_records({judged(named("甲"), QStringLiteral("370200001"), QString()),
                   judged(named("乙"), QStringLiteral("370200002"), QStringLiteral("乙区"))});
    export_expecting(exported);
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(export_name(2021, QString())));
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), ElementsAre(export_name(2021, QString())));
}

TEST_P(ExportAndArchiveTest, ExportingAgainReplacesTheYearsCopiesAndANewYearAddsItsOwn) {
    store_records(summary_of(QStringLiteral("甲"), 1));
    export_expecting(exported);
    const std::vector<Record> grown = summary_of(QStringLiteral("甲"), 2);
    store_records(grown);
    export_expecting(exported);
    const QString name2021 = export_name(2021, QStringLiteral("甲区"));
    // Year and first district are the same as before, so the second export meets a file of the
    // same name. Two records in it prove that it was overwritten and not kept.
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("数据/") + name2021)), grown);

    // The window has existed since 2021, so the new year can appear in the name only if the clock
    // is asked again at the export.
    clock_.set_today(QDate(2022, 1, 3));
    export_expecting(exported);
    const QString name2022 = export_name(2022, QStringLiteral("甲区"));
    EXPECT_THAT(files_in(QStringLiteral("数据")), ElementsAre(name2021, name2022));
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), ElementsAre(name2021, name2022));
}

TEST_P(ExportAndArchiveTest, AnEmptySummaryIsNotExported) {
    // Nothing was stored, so the summary is still the empty file of the fresh directory.
    export_expecting(ok_message(QStringLiteral("系统中没有数据，请在数据处理中填报！")));
    EXPECT_THAT(files_in(QStringLiteral("数据")), IsEmpty());
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());
}

TEST_P(ExportAndArchiveTest, WithoutTheDataFolderNothingIsExported) {
    store_records(summary_of(QStringLiteral("甲"), 1));
    // rmdir removes only an empty folder, which 数据 still is before a first export. ASSERT ends the
    // test if the folder stays, since the export could then succeed.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("数据")));
    export_expecting(ok_message(QStringLiteral("上报数据报表导出失败，请重新填报！")));
    // 历年数据 still exists, so a copy could have been written there. A failed export must leave none
    // behind.
    EXPECT_THAT(files_in(QStringLiteral("历年数据")), IsEmpty());
}

TEST_P(ExportAndArchiveTest, TheShownRecordStaysShownAfterAnExport) {
    store_records(summary_of(QStringLiteral("甲"), 3));
    go_to_record(2);
    export_expecting(exported);
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), named("甲") + u'2');
    // The step to record 3 shows that the export kept the position 2 as well as the panel.
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("甲") + u'3');
}

TEST_P(ExportAndArchiveTest, AYearWithoutArchiveSaysSo) {
    store_records(summary_of(QStringLiteral("今"), 2));
    archive(QStringLiteral("2015年甲区") + program_.noun + QStringLiteral("汇总数据库.edb"),
            summary_of(QStringLiteral("旧"), 2));
    // Without 年 the file is no archive of 2016.
    archive(QStringLiteral("2016甲区") + program_.noun + QStringLiteral("汇总数据库.edb"),
            summary_of(QStringLiteral("旧"), 2));
    go_to_record(2);
    // For 2016 there is a file whose name almost fits, and for 2022 there is none. The archive of
    // 2015 must not stand in for either.
    for (const int year : {2016, 2022}) {
        SCOPED_TRACE(year);
        expect_messages([&] { menu(year_item(year)); }, {no_archive});
        // A trait chooses the expectation: either the failed lookup hides the record panel and the
        // other parts, or record 2 of the summary stays on display.
        if (program_.failed_year_lookup_hides_window) {
            for (const QString& hidden :
                 program_.record_groups + QStringList{"标签44", "分组框7", program_.import_caption,
                                                      "编辑框35", "按钮2"}) {
                EXPECT_FALSE(control(hidden).isVisible()) << hidden.toStdString();
            }
        } else {
            EXPECT_EQ(text_of("编辑框1"), named("今") + u'2') << "the window stays as it was";
        }
    }
}

// Summary and archive share one position: set to 3 in the summary, it picks record 3 of the
// archive. Steps and 浏览数据 read the summary again, so the next step shows 今 with 4 and not the
// fourth archive record.
TEST_P(ExportAndArchiveTest, ShowsTheArchiveRecordAtThePositionAndStepsBackIntoTheSummary) {
    store_records(summary_of(QStringLiteral("今"), 4));
    archive(export_name(2016, QStringLiteral("甲区")), summary_of(QStringLiteral("旧"), 4));
    go_to_record(3);
    expect_messages([this] { menu(year_item(2016)); }, {});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), named("旧") + u'3');
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("今") + u'4');
    // The position is 4 by now, so the archive's fourth record is on display before 浏览数据 returns
    // to the same place in the summary.
    menu(year_item(2016));
    expect_messages([this] { menu("浏览数据"); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("今") + u'4');
}

TEST_P(ExportAndArchiveTest, ShowsTheFirstArchiveOfTheYearByName) {
    store_records(summary_of(QStringLiteral("今"), 1));
    // In name order "2019年.edb" comes first; 丙 (U+4E19) comes before 乙 (U+4E59) and
    // 甲 (U+7532).
    const struct {
        int year;
        std::vector<std::pair<QString, const char*>> archives;  // name, prefix of its records
        const char* shown;
    } years[] = {
        {2019,
         {{QStringLiteral("2019年乙.edb"), "乙"},
          {QStringLiteral("2019年.edb"), "空名"},
          {QStringLiteral("2019年甲.edb"), "甲"}},
         "空名"},
        {2017,
         {{export_name(2017, QStringLiteral("乙区")), "乙"},
          {export_name(2017, QStringLiteral("丙开发区")), "丙"},
          {export_name(2017, QStringLiteral("甲区")), "甲"}},
         "丙"},
    };
    // In both years the expected archive is the second one created, so neither the first nor the
    // last file written can pass for the first by name.
    for (const auto& [year, archives, shown] : years) {
        SCOPED_TRACE(year);
        for (const auto& [name, prefix] : archives) {
            // The single record of each archive bears that archive's prefix, so the name on the
            // panel tells which file was opened.
            archive(name, summary_of(QString::fromUtf8(prefix), 1));
        }
        menu(year_item(year));
        EXPECT_EQ(text_of("编辑框1"), named(QString::fromUtf8(shown)) + u'1');
    }
}

TEST_P(ExportAndArchiveTest, AShortArchiveShowsItsLastRecordAndKeepsThePosition) {
    store_records(summary_of(QStringLiteral("今"), 4));
    archive(export_name(2018, QStringLiteral("甲区")), summary_of(QStringLiteral("旧"), 2));
    go_to_record(3);
    // Position 3 lies beyond the two archive records, so record 2 is shown in its place. Unlike
    // 浏览数据 on a shrunken summary, this does not move the position: the step back leads to 今 with
    // 2, where a position cut to 2 would lead to 今 with 1.
    menu(year_item(2018));
    EXPECT_EQ(text_of("编辑框1"), named("旧") + u'2');
    // From position 3, not from the archive's last record 2.
    expect_messages([this] { click(program_.previous_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("今") + u'2');
}

// Record 2 exists in both files, so a verdict written to the wrong one would show in the
// comparison of the stored records.
TEST_P(ExportAndArchiveTest, AVerdictOnAnArchiveRecordChangesTheArchiveOnly) {
    const std::vector<Record> summary = summary_of(QStringLiteral("今"), 2);
    store_records(summary);
    std::vector<Record> old = summary_of(QStringLiteral("旧"), 2);
    const QString path = archive(export_name(2020, QStringLiteral("甲区")), old);
    go_to_record(2);
    menu(year_item(2020));
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});
    // Verdicts exclude one another: saving 不合格 clears the first flag, which judged had set, and
    // sets the last. The verdict date is the clock's day, with the month written as 6 and not 06.
    field(old[1], program_.fields.verdicts.first) = QString();
    field(old[1], program_.fields.verdicts.last) = QStringLiteral("1");
    field(old[1], program_.fields.verdict_date) = QStringLiteral("2021年6月15日");
    EXPECT_EQ(stored_records(path), old);
    EXPECT_EQ(stored_records(), summary);
}

TEST_P(ExportAndArchiveTest, LaterArchivedYearsUpToTheClocksYearFollowTheFixedItems) {
    // The fixed items, then those of the years.
    const auto items_of = [this](std::initializer_list<int> years) {
        QStringList items;
        // The eight items from 2015 to 2022 are expected whether or not these years have an
        // archive.
        for (int year = 2015; year <= 2022; ++year) items << year_item(year);
        for (const int year : years) items << year_item(year);
        return items;
    };
    const auto archive_name = [this](int year) {
        return export_name(year, QStringLiteral("甲区"));
    };
    const auto archive_of = [&](int year) {
        archive(archive_name(year), summary_of(QStringLiteral("旧"), 1));
    };
    clock_.set_today(QDate(2026, 3, 1));
    // No archive exists yet, so the clock's year 2026 alone adds no item.
    EXPECT_EQ(shown_year_items(), items_of({}));

    // 2019 keeps its one fixed item; 2027 lies after the clock's year.
    for (const int year : {2019, 2025, 2027, 2023}) archive_of(year);
    // 2025 was created before 2023, so the ascending order comes from the years and not from the
    // files' age.
    EXPECT_EQ(shown_year_items(), items_of({2023, 2025}));

    archive_of(2024);
    ASSERT_TRUE(QFile::remove(dir_.file(QStringLiteral("历年数据/") + archive_name(2023))));
    // The items are worked out anew when the menu opens: 2024 has joined, and 2023 went with its
    // file.
    EXPECT_EQ(shown_year_items(), items_of({2024, 2025}));

    // The clock's own year counts as reached. The archive of 2027 has been there since the first
    // round and gets its item without any change to the files.
    clock_.set_today(QDate(2027, 1, 2));
    EXPECT_EQ(shown_year_items(), items_of({2024, 2025, 2027}));
    menu_bar(window_);  // checks that the later items have no shortcut either
}

// The archive comes from the export itself, so the name that one command writes must be one that
// the year menu and its item find.
TEST_P(ExportAndArchiveTest, AnExportOfALaterYearIsShownAndJudgedAsAFixedYearsArchive) {
    clock_.set_today(QDate(2025, 6, 15));
    std::vector<Record> exported_records = summary_of(QStringLiteral("旧"), 3);
    store_records(exported_records);
    export_expecting(exported);
    const std::vector<Record> summary = summary_of(QStringLiteral("今"), 3);
    // The summary is replaced after the export, so a record with 旧 on the panel can come only from
    // the archive.
    store_records(summary);

    go_to_record(2);
    // 2025 is not among the fixed items. Its item exists because the export left an archive and
    // the clock stands in that year.
    expect_messages([this] { menu(year_item(2025)); }, {});
    EXPECT_TRUE(control("分组框1").isVisible());
    EXPECT_EQ(text_of("编辑框1"), named("旧") + u'2');
    save_verdict(QStringLiteral("不合格"), {verdict_saved(QStringLiteral("不合格"))});
    field(exported_records[1], program_.fields.verdicts.first) = QString();
    field(exported_records[1], program_.fields.verdicts.last) = QStringLiteral("1");
    field(exported_records[1], program_.fields.verdict_date) = QStringLiteral("2025年6月15日");
    EXPECT_EQ(stored_records(dir_.file(QStringLiteral("历年数据/") +
                                       export_name(2025, QStringLiteral("甲区")))),
              exported_records);
    // The summary also has a record at position 2, which must keep the verdict it had.
    EXPECT_EQ(stored_records(), summary);
    // The step goes on from position 2 in the summary, so 今 with 3 follows the archive's second
    // record.
    expect_messages([this] { click(program_.next_button); }, {});
    EXPECT_EQ(text_of("编辑框1"), named("今") + u'3');
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ExportAndArchiveTest, both_programs(), ProgramName());

}  // namespace
}  // namespace inspection::bureau_windows
