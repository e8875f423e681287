/*
 * Presents the summary's records to a table view through two lists of record indexes, leaving the
 * records themselves unmoved. order_ holds every record in sorted order, and shown_ the part of it
 * that passes the filters. New rows or a new sort rebuild both lists in that order, while a new
 * filter rebuilds only shown_. View rows are positions in shown_, so they are translated before a
 * record is read.
 */
#include "common/ui/season/overview_model.h"

#include <algorithm>
#include <numeric>

#include "common/text/display_width.h"

namespace inspection::ui {

OverviewModel::OverviewModel(const bureau::BureauProgram& program, QObject* parent)
    : QAbstractTableModel(parent),
      table_{.records = bureau::OverviewRecords(program), .sort_keys = {}, .widest = {}},
      columns_(bureau::overview_columns(program)) {}

void OverviewModel::set_rows(OverviewTable table) {
    beginResetModel();
    table_ = std::move(table);
    order_rows();
    filter_rows();
    endResetModel();
}

void OverviewModel::set_filters(OverviewFilters filters) {
    beginResetModel();
    filters_ = std::move(filters);
    // order_ does not depend on the filters, so the sort is not repeated.
    filter_rows();
    endResetModel();
}

QString OverviewModel::widest_text(int column) const {
    // The widest of all records, found by the reading, is most often shown.
    const int widest_record =
        table_.widest.size() > std::size_t(column) ? table_.widest[std::size_t(column)] : -1;
    if (std::find(shown_.begin(), shown_.end(), widest_record) != shown_.end()) {
        return cell(widest_record, column);
    }
    const int widest = widest_index(int(shown_.size()), [&](int at) {
        return rows().cell_width(shown_[std::size_t(at)], column);
    });
    return widest < 0 ? QString() : cell(shown_[std::size_t(widest)], column);
}

analysis::ResultTable OverviewModel::shown_table() const {
    analysis::ResultTable table{.sheet_name = QStringLiteral("总览"),
                                .columns = columns_,
                                .widths = {},
                                .rows = {},
                                .figures = {}};
    for (int column = 0; column < columns_.size(); ++column) {
        const bool number = is_number_column(column);
        table.figures.push_back(number);
        table.widths.push_back(number ? 10 : column == 2 ? 30 : 12);
    }
    table.rows.reserve(shown_.size());
    for (const int row : shown_) {
        QStringList cells;
        for (int column = 0; column < columns_.size(); ++column) cells << cell(row, column);
        table.rows.push_back(cells);
    }
    return table;
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so a valid parent has none.
    return parent.isValid() ? 0 : int(shown_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= shown_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return cell(shown_[std::size_t(index.row())], index.column());
        case Qt::TextAlignmentRole:
            return int(is_number_column(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return columns_.value(section);
}

void OverviewModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged();
    // Column -1 is allowed: order_rows() then stops at the summary's own order. The column and
    // direction are kept so that set_rows() can sort the next table alike.
    sort_column_ = column;
    sort_order_ = order;
    order_rows();
    filter_rows();
    emit layoutChanged();
}

QString OverviewModel::cell(int row, int column) const { return rows().cell(row, column); }

bool OverviewModel::is_number_column(int column) const {
    return ui::is_number_column(columns_, column);
}

void OverviewModel::order_rows() {
    order_.resize(std::size_t(rows().size()));
    // Each sort starts again from the summary's order, so ties do not depend on the sort before.
    // Keys 1, unsorted, 0, 1 for records 0 to 3 give 2, 0, 3, 1 ascending and 0, 3, 2, 1
    // descending: record 1 stays last, and 0 stays before 3.
    std::iota(order_.begin(), order_.end(), 0);
    if (sort_column_ < 0 || std::size_t(sort_column_) >= table_.sort_keys.size()) return;
    const std::vector<int>& keys = table_.sort_keys[std::size_t(sort_column_)];
    // Empty cells (and, in a column of numbers, text that is none) go last in either order.
    const auto last = std::stable_partition(order_.begin(), order_.end(), [&keys](int row) {
        return keys[std::size_t(row)] != OverviewTable::unsorted;
    });
    const auto key = [&keys](int row) { return keys[std::size_t(row)]; };
    // A stable sort either way round: ties keep the summary's order.
    if (sort_order_ == Qt::AscendingOrder) {
        std::stable_sort(order_.begin(), last, [&](int a, int b) { return key(a) < key(b); });
    } else {
        // The comparison is turned round rather than the result reversed, which would also reverse
        // the ties.
        std::stable_sort(order_.begin(), last, [&](int a, int b) { return key(b) < key(a); });
    }
}

void OverviewModel::filter_rows() {
    shown_.clear();
    shown_.reserve(order_.size());
    for (const int row : order_) {
        if (passes(row)) shown_.push_back(row);
    }
}

bool OverviewModel::passes(int row) const {
    // An absent filter lets every record through, whereas a verdict filter holding an empty text
    // passes only records whose verdict is empty. The text may match either the name or the code,
    // but the district and the verdict must both fit as well.
    if (filters_.district && rows().district(row) != *filters_.district) return false;
    if (filters_.verdict && rows().verdict(row) != *filters_.verdict) return false;
    if (filters_.text.isEmpty()) return true;
    return rows().name(row).contains(filters_.text, Qt::CaseInsensitive) ||
           rows().code(row).contains(filters_.text, Qt::CaseInsensitive);
}

}  // namespace inspection::ui
