// 导出… as an .xls workbook from each season window that exports a table of its own: the sheet,
// read back by xlrd, is named after the window the table comes from.
#include <gmock/gmock.h>

#include "bureau_windows/programs.h"
#include "season_windows/season_window.h"
#include "xls/workbook_probe.h"

namespace inspection::season_windows {
namespace {

class ExportSheetTest : public SeasonWindowTest {};

TEST_P(ExportSheetTest, TheSheetIsNamedAfterTheWindow) {
    archive(QStringLiteral("2020年汇总.edb"), {judged(named("甲"), "370200001")});
    store_records({judged(named("甲"), "370200001"), unit(named("乙"), "370200002")});
    // The window, and the file its 导出… suggests.
    const std::pair<const char*, const char*> windows[] = {
        {"上报情况", "上报情况.csv"},
        {"数据检查", "数据检查.xls"},
        {"年检记录", "年检记录.xls"},
        {"总览", "总览.xls"},
    };
    for (const auto& [window, suggested] : windows) {
        const QString name = QString::fromUtf8(window);
        menu(window);
        const QString path = elsewhere_.filePath(name + QStringLiteral(".xls"));
        ASSERT_FALSE(export_from(name, path, QString::fromUtf8(suggested)).isEmpty()) << window;
        const std::optional<probe::Workbook> book = probe::describe(path);
        ASSERT_TRUE(book) << window;
        ASSERT_EQ(book->sheets.size(), 1u) << window;
        EXPECT_EQ(book->sheets[0].name, name);
    }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ExportSheetTest, bureau_windows::both_programs(),
                         bureau_windows::ProgramName());

}  // namespace
}  // namespace inspection::season_windows
