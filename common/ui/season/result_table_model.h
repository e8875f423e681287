#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

#include "common/analysis/result_table.h"

namespace inspection::ui {

// A result table as a Qt item model: its columns as header texts, each cell's text as shown and
// as its tip, whole where a narrow column cuts it short. The sort key of a figure column is its
// number.
class ResultTableModel : public QAbstractTableModel {
public:
    explicit ResultTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows another table in place of the one shown.
    void set_table(analysis::ResultTable table);
    // Adds rows after those shown, as a long command finds them.
    void append_rows(std::vector<QStringList> rows);
    const analysis::ResultTable& table() const { return table_; }
    bool is_figure_column(int column) const;
    // The text of the column that is the widest (by display_width) of all rows; empty when there
    // are none.
    QString widest_text(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    analysis::ResultTable table_;
};

// Sorts a result table's rows: figures as numbers, text in Chinese order (pinyin), empty cells last
// in either direction; each text of the column sorted is collated once, not at each comparison. A
// row passes the filter when every column filtered holds exactly the text asked for.
class ResultSortFilter : public QSortFilterProxyModel {
public:
    explicit ResultSortFilter(ResultTableModel* source, QObject* parent = nullptr);

    // Only rows whose column holds text pass; an empty text lifts the column's filter.
    void filter_column(int column, const QString& text);
    // Only rows (of the source) that admits passes pass as well; none lifts it.
    void filter_rows(std::function<bool(int row)> admits);

    // The rows shown, in the order shown, as a table of the source's columns.
    analysis::ResultTable shown_table() const;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    // What a row of the column sorted is sorted by.
    struct SortKey {
        int place = 0;                 // of its text in Chinese order
        std::optional<double> number;  // of a figure column's cell that holds one
    };
    // The keys of the rows in column, made at its first comparison since the rows changed.
    const std::vector<SortKey>& keys_of(int column) const;

    ResultTableModel* source_;
    std::vector<std::pair<int, QString>> filters_;
    std::function<bool(int row)> admits_;
    mutable int keyed_column_ = -1;  // none: the keys are to be made
    mutable std::vector<SortKey> keys_;
};

// A read-only table view of whole rows, sortable by a click on a column's header, its columns as
// wide as their texts.
QTableView* make_result_view(QWidget* parent, const QString& name, QAbstractItemModel* model);

}  // namespace inspection::ui
