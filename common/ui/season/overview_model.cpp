#include "common/ui/season/overview_model.h"

#include <algorithm>
#include <numeric>

#include "common/text/chinese_order.h"

namespace inspection::ui {

OverviewModel::OverviewModel(const bureau::BureauProgram& program, QObject* parent)
    : QAbstractTableModel(parent), rows_(program), columns_(bureau::overview_columns(program)) {}

void OverviewModel::set_rows(bureau::OverviewRecords rows) {
    beginResetModel();
    rows_ = std::move(rows);
    order_rows();
    filter_rows();
    endResetModel();
}

void OverviewModel::set_filters(OverviewFilters filters) {
    beginResetModel();
    filters_ = std::move(filters);
    filter_rows();
    endResetModel();
}

QModelIndex OverviewModel::widest_cell(int column) const {
    int widest = -1;
    int widest_width = -1;
    for (std::size_t row = 0; row < shown_.size(); ++row) {
        const int width = rows_.cell_width(shown_[row], column);
        if (width > widest_width) {
            widest = int(row);
            widest_width = width;
        }
    }
    return widest < 0 ? QModelIndex() : index(widest, column);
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
    return parent.isValid() ? 0 : int(shown_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= shown_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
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
    sort_column_ = column;
    sort_order_ = order;
    order_rows();
    filter_rows();
    emit layoutChanged();
}

QString OverviewModel::cell(int row, int column) const { return rows_.cell(row, column); }

bool OverviewModel::is_number_column(int column) const {
    const QString& name = columns_.value(column);
    return column == 0 || name == QStringLiteral("班级数") || name == QStringLiteral("幼儿总数") ||
           name == QStringLiteral("教职工总数") || name == QStringLiteral("问题数");
}

void OverviewModel::order_rows() {
    order_.resize(std::size_t(rows_.size()));
    std::iota(order_.begin(), order_.end(), 0);
    if (sort_column_ < 0 || sort_column_ >= columns_.size()) return;
    const int column = sort_column_;
    const bool numbers_only = is_number_column(column);
    // Empty cells (and, in a column of numbers, text that is none) go last in either order.
    std::vector<int> filled;
    std::vector<int> empty;
    std::vector<double> numbers;
    std::vector<int> places;
    QStringList texts;
    if (numbers_only) {
        numbers.resize(std::size_t(rows_.size()));
    } else {
        texts.reserve(rows_.size());
    }
    for (const int row : order_) {
        const QString text = cell(row, column);
        bool sortable = !text.isEmpty();
        if (numbers_only) {
            if (sortable) numbers[std::size_t(row)] = text.toDouble(&sortable);
        } else {
            texts << text;
        }
        (sortable ? filled : empty).push_back(row);
    }
    if (!numbers_only) places = places_in_chinese_order(texts);
    const auto less = [&](int a, int b) {
        if (numbers_only) return numbers[std::size_t(a)] < numbers[std::size_t(b)];
        return places[std::size_t(a)] < places[std::size_t(b)];
    };
    // A stable sort either way round: ties keep the summary's order.
    if (sort_order_ == Qt::AscendingOrder) {
        std::stable_sort(filled.begin(), filled.end(), less);
    } else {
        std::stable_sort(filled.begin(), filled.end(), [&](int a, int b) { return less(b, a); });
    }
    order_ = std::move(filled);
    order_.insert(order_.end(), empty.begin(), empty.end());
}

void OverviewModel::filter_rows() {
    shown_.clear();
    shown_.reserve(order_.size());
    for (const int row : order_) {
        if (passes(row)) shown_.push_back(row);
    }
}

bool OverviewModel::passes(int row) const {
    if (filters_.district && rows_.district(row) != *filters_.district) return false;
    if (filters_.verdict && rows_.verdict(row) != *filters_.verdict) return false;
    if (filters_.text.isEmpty()) return true;
    return rows_.name(row).contains(filters_.text, Qt::CaseInsensitive) ||
           rows_.code(row).contains(filters_.text, Qt::CaseInsensitive);
}

}  // namespace inspection::ui
