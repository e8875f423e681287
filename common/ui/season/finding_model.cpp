/*
 * Sorts and filters findings through two lists of positions in listing_.findings, which is itself
 * not reordered: order_ holds every finding in sorted order, shown_ those of them that pass the
 * filters, and a view row is an index into shown_. A new listing or a sort rebuilds both lists, a
 * change of filter only shown_, so order_ must be current before filter_rows runs. Sorts and
 * filter changes go through rearrange, which carries the view's persistent indexes over to the new
 * rows, while a new listing resets the model.
 */
#include "common/ui/season/finding_model.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace inspection::ui {

namespace {

// The place of text among texts; -1, which no finding has, when it is not there.
std::optional<int> number_of(const std::vector<QString>& texts,
                             const std::optional<QString>& text) {
    // No text gives no number, which passes every finding, while a text not found gives -1, which
    // passes none.
    if (!text) return std::nullopt;
    const auto found = std::find(texts.begin(), texts.end(), *text);
    return found == texts.end() ? -1 : int(found - texts.begin());
}

}  // namespace

FindingModel::FindingModel(analysis::ResultTable report, QObject* parent)
    : QAbstractTableModel(parent), report_(std::move(report)) {
    // report_ stays without rows, as the template that shown_table copies and fills.
    report_.rows.clear();
}

template <typename Change>
void FindingModel::rearrange(Change change) {
    emit layoutAboutToBeChanged();
    const QModelIndexList kept = persistentIndexList();
    std::vector<int> kept_findings;
    kept_findings.reserve(std::size_t(kept.size()));
    // Notes the finding behind each index before change rebuilds shown_, since the old row numbers
    // mean nothing afterwards. With shown_ {4, 0, 7}, an index at row 2 is finding 7; if a sort
    // makes it {7, 4, 0}, that index moves to row 0.
    for (const QModelIndex& index : kept) kept_findings.push_back(shown_[std::size_t(index.row())]);
    change();
    if (!kept.isEmpty()) {
        // Inverts shown_, from finding to row, in one pass, so that each kept index needs only a
        // lookup; -1 marks a finding now filtered out, whose index becomes invalid.
        std::vector<int> places(listing_.findings.size(), -1);
        for (std::size_t row = 0; row < shown_.size(); ++row)
            places[std::size_t(shown_[row])] = int(row);
        QModelIndexList moved;
        moved.reserve(kept.size());
        for (qsizetype n = 0; n < kept.size(); ++n) {
            const int row = places[std::size_t(kept_findings[std::size_t(n)])];
            moved << (row < 0 ? QModelIndex() : index(row, kept[n].column()));
        }
        changePersistentIndexList(kept, moved);
    }
    emit layoutChanged();
}

void FindingModel::show_findings(CheckListing listing, std::optional<QString> district,
                                 std::optional<QString> rule) {
    beginResetModel();
    listing_ = std::move(listing);
    district_text_ = std::move(district);
    rule_text_ = std::move(rule);
    // The numbers hold only within one listing, so they are looked up again in the new one; the
    // texts are kept to compare with the next filters.
    district_ = number_of(listing_.columns[0].texts, district_text_);
    rule_ = number_of(listing_.rules, rule_text_);
    order_rows();
    filter_rows();
    endResetModel();
}

void FindingModel::set_filters(std::optional<QString> district, std::optional<QString> rule) {
    if (district == district_text_ && rule == rule_text_) return;
    rearrange([&] {
        district_text_ = std::move(district);
        rule_text_ = std::move(rule);
        district_ = number_of(listing_.columns[0].texts, district_text_);
        rule_ = number_of(listing_.rules, rule_text_);
        filter_rows();
    });
}

QString FindingModel::widest_text(int column) const {
    // The greatest record number has the most digits, so it serves as the widest; with no
    // findings, or only district totals of record 0, the text is empty.
    if (column == 0) {
        int widest = 0;
        for (const ListedFinding& finding : listing_.findings) {
            widest = std::max(widest, finding.record);
        }
        return widest == 0 ? QString() : QString::number(widest);
    }
    // 序号 has no entry in the listing's columns, so view column 1 reads entry 0, and so on up to
    // listed_columns.
    if (column < 1 || column > listed_columns) return {};
    const ListedTexts& listed = listing_.columns[std::size_t(column - 1)];
    return listed.widest < 0 ? QString() : listed.texts[std::size_t(listed.widest)];
}

analysis::ResultTable FindingModel::shown_table() const {
    analysis::ResultTable table = report_;
    table.rows.reserve(shown_.size());
    for (const int row : shown_) {
        QStringList cells;
        for (int column = 0; column < columnCount(); ++column) {
            cells << cell(listing_.findings[std::size_t(row)], column);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

int FindingModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(shown_.size());
}

int FindingModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(report_.columns.size());
}

QVariant FindingModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || std::size_t(index.row()) >= shown_.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return cell(shown_finding(index.row()), index.column());
        case Qt::ToolTipRole: {
            // A capped column cuts its longest texts: the tip shows them whole.
            if (index.column() == 0) return {};
            const QString text = cell(shown_finding(index.row()), index.column());
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::TextAlignmentRole:
            return int(index.column() == 0 ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant FindingModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return report_.columns.value(section);
    return section + 1;
}

void FindingModel::sort(int column, Qt::SortOrder order) {
    rearrange([&] {
        sort_column_ = column;
        sort_order_ = order;
        order_rows();
        filter_rows();
    });
}

QString FindingModel::cell(const ListedFinding& finding, int column) const {
    if (column == 0) return finding.record == 0 ? QString() : QString::number(finding.record);
    const std::size_t listed = std::size_t(column - 1);
    return listing_.columns[listed].texts[std::size_t(finding.texts[listed])];
}

void FindingModel::order_rows() {
    const std::vector<ListedFinding>& findings = listing_.findings;
    order_.resize(findings.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Without a sort column, as at first, the rows stay in the listing's own order.
    if (sort_column_ < 0 || sort_column_ > listed_columns) return;
    const int column = sort_column_;
    // 序号 is never empty: a district's total, of no record, sorts after every record.
    const auto key = [&](int row) {
        const ListedFinding& finding = findings[std::size_t(row)];
        if (column == 0) {
            return finding.record == 0 ? std::numeric_limits<int>::max() : finding.record;
        }
        const ListedTexts& listed = listing_.columns[std::size_t(column - 1)];
        return listed.places[std::size_t(finding.texts[std::size_t(column - 1)])];
    };
    const auto empty = [&](int row) {
        if (column == 0) return false;
        const std::size_t listed = std::size_t(column - 1);
        return listing_.columns[listed]
            .texts[std::size_t(findings[std::size_t(row)].texts[listed])]
            .isEmpty();
    };
    // Rows with an empty cell go behind filled_end and take no part in the sort, so they come last
    // in either direction, in the listing's order.
    const auto filled_end =
        std::stable_partition(order_.begin(), order_.end(), [&](int row) { return !empty(row); });
    if (sort_order_ == Qt::AscendingOrder) {
        std::stable_sort(order_.begin(), filled_end, [&](int a, int b) { return key(a) < key(b); });
    } else {
        // Swaps the operands rather than reversing an ascending result, so that ties keep the
        // listing's order: keys 5, 3, 5 of findings 0, 1, 2 give 0, 2, 1, where a reversal would
        // give 2, 0, 1.
        std::stable_sort(order_.begin(), filled_end, [&](int a, int b) { return key(b) < key(a); });
    }
}

void FindingModel::filter_rows() {
    shown_.clear();
    if (!district_ && !rule_) {
        shown_ = order_;
        return;
    }
    // Walking order_ keeps the sort without sorting again, and comparing numbers instead of texts
    // keeps the pass cheap.
    for (const int row : order_) {
        const ListedFinding& finding = listing_.findings[std::size_t(row)];
        if ((!district_ || finding.texts[0] == *district_) && (!rule_ || finding.rule == *rule_)) {
            shown_.push_back(row);
        }
    }
}

}  // namespace inspection::ui
