/*
 * Reads the summary and works out, column by column, the sort keys and widest records that the
 * table will need. read_overview_table() opens the file, takes the records and closes it;
 * make_overview_table() then ranks each column as numbers or as texts. Both rankings produce small
 * integers in the same form, so whoever sorts by them need not know which kind a column is.
 */
#include "common/ui/season/overview_table.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/bureau/summary_failure.h"
#include "common/text/chinese_order.h"
#include "common/text/display_width.h"

namespace inspection::ui {

namespace {

// Keys by the numbers the texts make; a text that makes none goes last.
std::vector<int> number_keys(const bureau::OverviewRecords& records, int column) {
    // Sorting the values with their records lets equal numbers stand side by side and share one
    // key. The texts "12", "3", "" and "3" sort as 3 (record 1), 3 (record 3), 12 (record 0),
    // which gives the keys 1, 0, unsorted, 0.
    std::vector<std::pair<double, int>> numbers;
    numbers.reserve(std::size_t(records.size()));
    for (int record = 0; record < records.size(); ++record) {
        bool number = false;
        const double value = records.cell(record, column).toDouble(&number);
        // "nan" makes a number that orders with none: it goes last with the texts.
        if (number && !std::isnan(value)) numbers.emplace_back(value, record);
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<int> keys(std::size_t(records.size()), OverviewTable::unsorted);
    int key = -1;
    for (std::size_t at = 0; at < numbers.size(); ++at) {
        if (at == 0 || numbers[at - 1].first != numbers[at].first) ++key;
        keys[std::size_t(numbers[at].second)] = key;
    }
    return keys;
}

// Keys by the texts' places in Chinese order; an empty text goes last. Each text is collated
// once: a district or a verdict is shared by thousands of records.
std::vector<int> text_keys(const bureau::OverviewRecords& records, int column) {
    QHash<QString, int> distinct;
    QStringList texts;
    // The keys first hold each text's index in texts, and are replaced by its place once all
    // distinct texts are known. Cells B, A, empty, B give 0, 1, unsorted, 0; with B placed after A
    // the places are 1, 0, and the keys become 1, 0, unsorted, 1.
    std::vector<int> keys(std::size_t(records.size()), OverviewTable::unsorted);
    for (int record = 0; record < records.size(); ++record) {
        const QString text = records.cell(record, column);
        if (text.isEmpty()) continue;
        auto at = distinct.constFind(text);
        if (at == distinct.constEnd()) {
            at = distinct.insert(text, int(texts.size()));
            texts << text;
        }
        keys[std::size_t(record)] = *at;
    }
    const std::vector<int> places = places_in_chinese_order(texts);
    for (int& key : keys) {
        if (key != OverviewTable::unsorted) key = places[std::size_t(key)];
    }
    return keys;
}

int widest_record(const bureau::OverviewRecords& records, int column) {
    return widest_index(int(records.size()),
                        [&](int record) { return records.cell_width(record, column); });
}

}  // namespace

bool is_number_column(const QStringList& columns, int column) {
    const QString& name = columns.value(column);
    // The first column counts as numbers whatever its heading; the others are known by their
    // headings, so a renamed heading must be changed here too or it sorts as text.
    return column == 0 || name == QStringLiteral("班级数") || name == QStringLiteral("幼儿总数") ||
           name == QStringLiteral("教职工总数") || name == QStringLiteral("问题数");
}

std::optional<OverviewTable> make_overview_table(bureau::OverviewRecords records,
                                                 const QStringList& columns, const StopFlag& stop) {
    OverviewTable table{.records = std::move(records), .sort_keys = {}, .widest = {}};
    for (int column = 0; column < columns.size(); ++column) {
        // Checked once a column, so a stop waits for the column in hand and the unfinished table
        // is dropped.
        if (stop.stopped()) return std::nullopt;
        const bureau::OverviewRecords& read = table.records;
        table.sort_keys.push_back(is_number_column(columns, column) ? number_keys(read, column)
                                                                    : text_keys(read, column));
        table.widest.push_back(widest_record(read, column));
    }
    return table;
}

OverviewRead read_overview_table(const ProgramLayout& layout, const bureau::BureauProgram& program,
                                 const StopFlag& stop) {
    RecordEngine engine;
    const QString path = layout.base_record_file();
    const OpenError error = layout.open(engine, path);
    if (error != OpenError::none) {
        return {.table = std::nullopt, .failure = bureau::summary_unopened_text(path, error)};
    }
    std::optional<bureau::OverviewRecords> records = bureau::read_overview(engine, program);
    // Closed before the columns are worked out, so the file is not held open through the sorting.
    engine.close_all_record_files();
    if (!records) return {.table = std::nullopt, .failure = bureau::summary_unread_text(path)};
    // A stop leaves the table empty and the failure too, which is how it differs from a file that
    // could not be read.
    return {
        .table = make_overview_table(std::move(*records), bureau::overview_columns(program), stop),
        .failure = {}};
}

}  // namespace inspection::ui
