#pragma once

#include <optional>
#include <vector>

#include "common/ui/season/result_table_model.h"

namespace inspection::ui {

// The findings of a check as the window lists them: sorted as any result table, and filtered by
// district and by rule, where a district may be empty text (a record that names none) and a
// rule is not always the row's problem (every change since last year is of one rule).
class FindingFilter : public ResultSortFilter {
public:
    // The column of check_result_table the district filter looks at.
    static constexpr int district_column = 1;

    explicit FindingFilter(ResultTableModel* source, QObject* parent = nullptr)
        : ResultSortFilter(source, parent), source_(source) {}

    // Shows the findings of a check: its result table, and for each row the place by which the
    // column 序号 sorts without reading its text as a number at every comparison, and its rule.
    void show_findings(analysis::ResultTable table, std::vector<int> places,
                       std::vector<QString> rules);
    // Only findings in district, and only findings of rule, pass; nothing lifts a filter.
    void set_filters(std::optional<QString> district, std::optional<QString> rule);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    ResultTableModel* source_;
    std::vector<int> places_;
    std::vector<QString> rules_;
    std::optional<QString> district_;
    std::optional<QString> rule_;
};

}  // namespace inspection::ui
