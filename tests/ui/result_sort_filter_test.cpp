// The order a season list sorts its rows in when a header is clicked: text in Chinese order with
// digits as numbers, figures as numbers, empty cells last either way, rows alike in their order
// going up and turned round going down; and the new rows' order once the table shown is another.
#include <gtest/gtest.h>

#include "common/ui/season/result_table_model.h"

namespace inspection::ui {
namespace {

analysis::ResultTable table_of(const QStringList& texts, const QStringList& figures) {
    analysis::ResultTable table{
        .sheet_name = QStringLiteral("表"),
        .columns = {QStringLiteral("名称"), QStringLiteral("数"), QStringLiteral("行")},
        .widths = {},
        .rows = {},
        .figures = {false, true, false}};
    for (qsizetype row = 0; row < texts.size(); ++row) {
        table.rows.push_back({texts[row], figures[row], QString::number(row)});
    }
    return table;
}

// The third cells of the rows as sorted: where each came from.
QStringList sorted_rows(ResultSortFilter& sorted, int column, Qt::SortOrder order) {
    sorted.sort(column, order);
    QStringList rows;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        rows.append(sorted.index(row, 2).data().toString());
    }
    return rows;
}

struct SortCase {
    const char* what;
    int column;
    Qt::SortOrder order;
    QStringList expected;
};

TEST(ResultSortFilter, SortsTextInChineseOrderAndFiguresAsNumbersWithEmptyCellsLast) {
    // 乙 (yi) after 甲 (jia) after 阿 (a); 甲2 before 甲10; the two 甲10, and the two 9, alike.
    ResultTableModel model;
    model.set_table(
        table_of({"乙", "甲10", "", "甲2", "阿", "甲10"}, {"9", "10", "1.5", "", "-3", "9"}));
    ResultSortFilter sorted(&model);
    const SortCase cases[] = {
        {"names up", 0, Qt::AscendingOrder, {"4", "3", "1", "5", "0", "2"}},
        {"names down", 0, Qt::DescendingOrder, {"0", "5", "1", "3", "4", "2"}},
        {"figures up", 1, Qt::AscendingOrder, {"4", "2", "0", "5", "1", "3"}},
        {"figures down", 1, Qt::DescendingOrder, {"1", "5", "0", "2", "4", "3"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sorted_rows(sorted, c.column, c.order), c.expected);
    }
}

TEST(ResultSortFilter, AnotherTableOfAsManyRowsIsSortedByItsOwnTexts) {
    ResultTableModel model;
    model.set_table(table_of({"甲", "乙", "丙"}, {"1", "2", "3"}));
    ResultSortFilter sorted(&model);
    EXPECT_EQ(sorted_rows(sorted, 0, Qt::AscendingOrder), (QStringList{"2", "0", "1"}));
    // Shown sorted, the new rows take their place at once, and again when sorted anew.
    model.set_table(table_of({"乙", "丙", "甲"}, {"3", "2", "1"}));
    const QStringList expected{"1", "2", "0"};
    QStringList shown;
    for (int row = 0; row < sorted.rowCount(); ++row) {
        shown.append(sorted.index(row, 2).data().toString());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sorted_rows(sorted, 0, Qt::AscendingOrder), expected);
    EXPECT_EQ(sorted_rows(sorted, 1, Qt::AscendingOrder), (QStringList{"2", "1", "0"}));
}

}  // namespace
}  // namespace inspection::ui
