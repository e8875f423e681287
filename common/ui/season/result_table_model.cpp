/*
 * Holds a result table for Qt's views and sorts and filters it through a proxy without touching
 * the rows themselves. ResultTableModel announces each change before making it, and
 * ResultSortFilter uses that announcement to drop its cached sort keys, which are worked out again
 * at the next comparison. The proxy reads cells straight from the model's table by source row, so
 * both must be used as a pair. make_result_view sets up a read-only view for either of them.
 */
#include "common/ui/season/result_table_model.h"

#include <QHeaderView>
#include <algorithm>

#include "common/text/chinese_order.h"
#include "common/text/display_width.h"

namespace inspection::ui {

void ResultTableModel::set_table(analysis::ResultTable table) {
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

void ResultTableModel::append_rows(std::vector<QStringList> rows) {
    // Without this an empty batch would announce a range that ends before it begins, which Qt does
    // not allow.
    if (rows.empty()) return;
    const int first = rowCount();
    // The last row is inclusive: 3 rows added to 10 are announced as 10 to 12.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    table_.rows.insert(table_.rows.end(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
    endInsertRows();
}

bool ResultTableModel::is_figure_column(int column) const {
    // The flags may be fewer than the columns; a column without one counts as text.
    return column >= 0 && std::size_t(column) < table_.figures.size() &&
           table_.figures[std::size_t(column)];
}

QString ResultTableModel::widest_text(int column) const {
    const int widest = widest_index(int(table_.rows.size()), [&](int row) {
        return display_width(table_.rows[std::size_t(row)].value(column));
    });
    // A negative index means no row was found, as in an empty table.
    return widest < 0 ? QString() : table_.rows[std::size_t(widest)].value(column);
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.columns.size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= table_.rows.size()) return {};
    const QString text = table_.rows[std::size_t(index.row())].value(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return text;
        case Qt::ToolTipRole:
            // An invalid value keeps Qt from showing an empty tooltip.
            return text.isEmpty() ? QVariant() : QVariant(text);
        case Qt::TextAlignmentRole:
            return is_figure_column(index.column())
                       ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                       : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        default:
            return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return table_.columns.value(section);
    return section + 1;
}

ResultSortFilter::ResultSortFilter(ResultTableModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
    // Before the proxy sorts the new rows, which it does as their change ends.
    const auto forget_keys = [this] { keyed_column_ = -1; };
    connect(source, &QAbstractItemModel::modelAboutToBeReset, this, forget_keys);
    connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, forget_keys);
    setSourceModel(source);
}

// Works out the keys of a whole column once, since a sort compares each row many times. One column
// is cached at a time, indexed by source row; sorting by another replaces it.
const std::vector<ResultSortFilter::SortKey>& ResultSortFilter::keys_of(int column) const {
    if (keyed_column_ == column) return keys_;
    const std::vector<QStringList>& rows = source_->table().rows;
    QStringList texts;
    texts.reserve(qsizetype(rows.size()));
    for (const QStringList& row : rows) texts.append(row.value(column));
    const std::vector<int> places = places_in_chinese_order(texts);
    const bool figures = source_->is_figure_column(column);
    keys_.assign(rows.size(), {});
    for (std::size_t row = 0; row < rows.size(); ++row) {
        keys_[row].place = places[row];
        bool number = false;
        // Only figure columns are parsed. Elsewhere, or where the text is no number, the key has
        // just its place in the Chinese order.
        const double value = figures ? texts[qsizetype(row)].toDouble(&number) : 0;
        if (number) keys_[row].number = value;
    }
    keyed_column_ = column;
    return keys_;
}

void ResultSortFilter::filter_column(int column, const QString& text) {
    // The column's earlier filter goes first, so each column has at most one and an empty text
    // simply lifts it. Filters of different columns apply together.
    std::erase_if(filters_, [column](const auto& filter) { return filter.first == column; });
    if (!text.isEmpty()) filters_.emplace_back(column, text);
    invalidateRowsFilter();
}

void ResultSortFilter::filter_rows(std::function<bool(int row)> admits) {
    admits_ = std::move(admits);
    invalidateRowsFilter();
}

analysis::ResultTable ResultSortFilter::shown_table() const {
    // Copied whole to keep the columns and their figure flags; the rows are then refilled in the
    // order and selection on screen.
    analysis::ResultTable shown = source_->table();
    shown.rows.clear();
    shown.rows.reserve(std::size_t(rowCount()));
    for (int row = 0; row < rowCount(); ++row) {
        shown.rows.push_back(source_->table().rows[std::size_t(mapToSource(index(row, 0)).row())]);
    }
    return shown;
}

bool ResultSortFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QString& a = source_->table().rows[std::size_t(left.row())].at(left.column());
    const QString& b = source_->table().rows[std::size_t(right.row())].at(right.column());
    // Empty cells go last whichever way the column is sorted.
    if (a.isEmpty() != b.isEmpty()) return (sortOrder() == Qt::AscendingOrder) == b.isEmpty();
    const std::vector<SortKey>& keys = keys_of(left.column());
    const SortKey& x = keys[std::size_t(left.row())];
    const SortKey& y = keys[std::size_t(right.row())];
    // Equal numbers written differently, such as 1 and 1.0, fall through to the text order, and
    // equal places to the source row, so the order is always definite.
    if (x.number && y.number && *x.number != *y.number) return *x.number < *y.number;
    return x.place != y.place ? x.place < y.place : left.row() < right.row();
}

bool ResultSortFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    // An empty function admits every row.
    if (admits_ && !admits_(row)) return false;
    const QStringList& cells = source_->table().rows[std::size_t(row)];
    return std::all_of(filters_.begin(), filters_.end(), [&cells](const auto& filter) {
        // The whole cell must match, not a part of it; a row too short for the column is refused,
        // as no stored filter is empty.
        return cells.value(filter.first) == filter.second;
    });
}

QTableView* make_result_view(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    // Sorting needs the proxy: ResultTableModel alone has no sort of its own, and clicks on its
    // header would do nothing. Set after the model, because enabling it sorts at once.
    view->setSortingEnabled(model->inherits("QSortFilterProxyModel"));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

}  // namespace inspection::ui
