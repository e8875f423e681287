#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/bureau/summary_overview.h"
#include "common/ui/season/overview_table.h"

namespace inspection::ui {

// What 总览 shows of its records: a text in the name or code, a district, a verdict (empty text:
// 未年检); nothing lifts a filter.
struct OverviewFilters {
    QString text;
    std::optional<QString> district;
    std::optional<QString> verdict;
};

// Every record of the summary read once, sorted and filtered in place: the model keeps the order
// of its rows itself, so that a sort of tens of thousands of records compares the keys the
// reading worked out and a filter is one pass over the sorted order. A cell's text is made when
// the view asks for it, for the rows in sight; its tooltip is the same text, whole where the
// column is too narrow for it.
class OverviewModel : public QAbstractTableModel {
public:
    explicit OverviewModel(const bureau::BureauProgram& program, QObject* parent = nullptr);

    // Shows the records of this table, keeping the sort and the filters.
    void set_rows(OverviewTable table);
    void set_filters(OverviewFilters filters);

    int total() const { return rows().size(); }
    // The record shown in a row of the view, and its index in the records.
    bureau::OverviewRow shown_row(int row) const { return rows().row(shown_record(row)); }
    int shown_record(int row) const { return shown_[std::size_t(row)]; }
    const bureau::OverviewRecords& rows() const { return table_.records; }
    // The districts of the records, once for each stored text: two texts of damaged UTF-8 may
    // read alike.
    const QStringList& districts() const { return rows().districts(); }
    // The text of the column that is the widest (by display_width) of all shown; empty with no
    // row shown.
    QString widest_text(int column) const;
    // The rows shown, in the order shown, as a result table.
    analysis::ResultTable shown_table() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Numbers as numbers, text by pinyin, empty cells last in either order; ties keep the
    // summary's order.
    void sort(int column, Qt::SortOrder order) override;

private:
    // The text of a record (by its index in the records) under a column.
    QString cell(int row, int column) const;
    bool is_number_column(int column) const;
    // The sorted order of every record, then the records of it that pass the filters.
    void order_rows();
    void filter_rows();
    bool passes(int row) const;

    OverviewTable table_;
    QStringList columns_;
    std::vector<int> order_;
    std::vector<int> shown_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    OverviewFilters filters_;
};

}  // namespace inspection::ui
