#include "common/ui/season/finding_filter.h"

namespace inspection::ui {

void FindingFilter::show_findings(analysis::ResultTable table, std::vector<int> records) {
    records_ = std::move(records);
    source_->set_table(std::move(table));
}

void FindingFilter::set_filters(std::optional<QString> district, std::optional<QString> problem) {
    if (district == district_ && problem == problem_) return;
    district_ = std::move(district);
    problem_ = std::move(problem);
    // One change of the whole layout: filtered row by row, the rows of one district among
    // thousands would leave and arrive in as many ranges, each told to the view.
    invalidate();
}

bool FindingFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() != 0) return ResultSortFilter::lessThan(left, right);
    // A record's findings keep the rules' order.
    const int a = records_[std::size_t(left.row())];
    const int b = records_[std::size_t(right.row())];
    return a != b ? a < b : left.row() < right.row();
}

bool FindingFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    const QStringList& cells = source_->table().rows[std::size_t(row)];
    return (!district_ || cells.at(district_column) == *district_) &&
           (!problem_ || cells.at(problem_column) == *problem_);
}

}  // namespace inspection::ui
