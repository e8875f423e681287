#include "common/ui/season/finding_filter.h"

namespace inspection::ui {

void FindingFilter::show_findings(analysis::ResultTable table, std::vector<int> places,
                                  std::vector<QString> rules) {
    places_ = std::move(places);
    rules_ = std::move(rules);
    source_->set_table(std::move(table));
}

void FindingFilter::set_filters(std::optional<QString> district, std::optional<QString> rule) {
    if (district == district_ && rule == rule_) return;
    district_ = std::move(district);
    rule_ = std::move(rule);
    // One change of the whole layout: filtered row by row, the rows of one district among
    // thousands would leave and arrive in as many ranges, each told to the view.
    invalidate();
}

bool FindingFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() != 0) return ResultSortFilter::lessThan(left, right);
    // A record's findings keep the rules' order.
    const int a = places_[std::size_t(left.row())];
    const int b = places_[std::size_t(right.row())];
    return a != b ? a < b : left.row() < right.row();
}

bool FindingFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    const QStringList& cells = source_->table().rows[std::size_t(row)];
    return (!district_ || cells.at(district_column) == *district_) &&
           (!rule_ || rules_[std::size_t(row)] == *rule_);
}

}  // namespace inspection::ui
