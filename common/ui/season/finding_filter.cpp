#include "common/ui/season/finding_filter.h"

namespace inspection::ui {

void FindingFilter::set_filters(std::optional<QString> district, std::optional<QString> problem) {
    if (district == district_ && problem == problem_) return;
    district_ = std::move(district);
    problem_ = std::move(problem);
    invalidateRowsFilter();
}

bool FindingFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    const QStringList& cells =
        static_cast<const ResultTableModel*>(sourceModel())->table().rows[std::size_t(row)];
    return (!district_ || cells.at(district_column) == *district_) &&
           (!problem_ || cells.at(problem_column) == *problem_);
}

}  // namespace inspection::ui
