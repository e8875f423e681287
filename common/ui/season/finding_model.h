#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <vector>

#include "common/analysis/result_table.h"
#include "common/ui/season/check_listing.h"

namespace inspection::ui {

// The findings of a check as the window lists them, sorted and filtered in place: the sort
// compares the places the worker found (the record's place for 序号, a text's place in Chinese
// order otherwise) and a filter by district and by rule is one pass over the sorted order, so
// that tens of thousands of findings sort and filter without a pause. A rule is not always the
// row's problem: every change since last year is of one rule.
class FindingModel : public QAbstractTableModel {
public:
    // Lists under the columns of the report's table, whose sheet, widths and figures an export
    // keeps.
    explicit FindingModel(analysis::ResultTable report, QObject* parent = nullptr);

    // Shows these findings, keeping the sort; only findings in district, and only findings of
    // rule, pass: nothing lifts a filter.
    void show_findings(CheckListing listing, std::optional<QString> district,
                       std::optional<QString> rule);
    void set_filters(std::optional<QString> district, std::optional<QString> rule);

    bool empty() const { return listing_.findings.empty(); }
    // The finding shown in a row of the view.
    const ListedFinding& shown_finding(int row) const {
        return listing_.findings[std::size_t(shown_[std::size_t(row)])];
    }
    // The widest text of a column over every finding, shown or not.
    QString widest_text(int column) const;
    // The rows shown, in the order shown, as the report's table.
    analysis::ResultTable shown_table() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // 序号 by the record's place, a district's total after every record; text by pinyin, empty
    // cells last in either order; ties keep the table's order, a record's findings its rules'.
    void sort(int column, Qt::SortOrder order) override;

private:
    QString cell(const ListedFinding& finding, int column) const;
    // The sorted order of every finding, then those of it that pass the filters.
    void order_rows();
    void filter_rows();
    // Sorts or filters again as change says, keeping the view's current and selected rows.
    template <typename Change>
    void rearrange(Change change);

    analysis::ResultTable report_;
    CheckListing listing_;
    std::vector<int> order_;
    std::vector<int> shown_;
    int sort_column_ = -1;
    Qt::SortOrder sort_order_ = Qt::AscendingOrder;
    std::optional<int> district_;  // in the district column's texts; -1 for one no finding names
    std::optional<int> rule_;      // in the listing's rules, the same
    std::optional<QString> district_text_;
    std::optional<QString> rule_text_;
};

}  // namespace inspection::ui
