#pragma once

#include <optional>

#include "common/ui/season/result_table_model.h"

namespace inspection::ui {

// The findings of a check as the window lists them: sorted as any result table, and filtered by
// district and by problem, where a district may be empty text (a record that names none).
class FindingFilter : public ResultSortFilter {
public:
    // The columns of check_result_table the filters look at.
    static constexpr int district_column = 1;
    static constexpr int problem_column = 5;

    using ResultSortFilter::ResultSortFilter;

    // Only findings in district, and only findings of problem, pass; nothing lifts a filter.
    void set_filters(std::optional<QString> district, std::optional<QString> problem);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    std::optional<QString> district_;
    std::optional<QString> problem_;
};

}  // namespace inspection::ui
