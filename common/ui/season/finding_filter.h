#pragma once

#include <optional>
#include <vector>

#include "common/ui/season/result_table_model.h"

namespace inspection::ui {

// The findings of a check as the window lists them: sorted as any result table, and filtered by
// district and by problem, where a district may be empty text (a record that names none).
class FindingFilter : public ResultSortFilter {
public:
    // The columns of check_result_table the filters look at.
    static constexpr int district_column = 1;
    static constexpr int problem_column = 5;

    explicit FindingFilter(ResultTableModel* source, QObject* parent = nullptr)
        : ResultSortFilter(source, parent), source_(source) {}

    // Shows the findings of a check: its result table, and the record of each row, by which the
    // column 序号 sorts without reading its text as a number at every comparison.
    void show_findings(analysis::ResultTable table, std::vector<int> records);
    // Only findings in district, and only findings of problem, pass; nothing lifts a filter.
    void set_filters(std::optional<QString> district, std::optional<QString> problem);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    ResultTableModel* source_;
    std::vector<int> records_;
    std::optional<QString> district_;
    std::optional<QString> problem_;
};

}  // namespace inspection::ui
