#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUtf8StringView>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/bureau/verdict_writer.h"
#include "common/recordfile/record_engine.h"

namespace inspection::bureau {

// One record of the summary as the overview lists it.
struct OverviewRow {
    int record;  // its place in the summary, from 1
    QString district;
    QString name;
    QString code;                    // empty for a kind without code
    std::array<QString, 3> figures;  // classes, children, staff, as stored
    QString verdict;                 // the verdict item, empty when none is set
    QString verdict_date;
    int findings = 0;  // the rules the record breaks
};

// The overview's columns: 序号, 区县, 名称, 编码 (kindergartens only), 班级数, 幼儿总数,
// 教职工总数, 年检结果, 年检日期, 问题数.
QStringList overview_columns(const BureauProgram& program);

// Every record of the summary as the overview lists it, in the summary's order, record n at
// index n - 1. Held in a few blocks (one text of all their texts, a table of their districts)
// rather than a string per field: tens of thousands of records then cost a few allocations, not
// hundreds of thousands, nor the memory those take, which the system must first hand over.
class OverviewRecords {
public:
    explicit OverviewRecords(const BureauProgram& program);

    int size() const { return int(findings_.size()); }
    // The record at index whole, its texts made.
    OverviewRow row(int index) const;
    // Its text under a column of overview_columns.
    QString cell(int index, int column) const;
    // The width of that text in the columns of display_width, without making it.
    int cell_width(int index, int column) const;
    QStringView name(int index) const { return text(index, name_text); }
    QStringView code(int index) const { return text(index, code_text); }
    const QString& district(int index) const {
        return districts_[std::size_t(districts_of_[std::size_t(index)])];
    }
    // The verdict item, empty when none is set.
    const QString& verdict(int index) const;
    // What a verdict for the record checks and stores against, without making its other texts:
    // its key is the code, or the name for a kind without one.
    VerdictTarget verdict_target(int index) const;
    // Every district that a record names, once each, in the order first met.
    const QStringList& districts() const { return districts_; }

    // Makes room for this many records.
    void reserve(int records);
    // Appends a record; verdict is the item chosen (from 0) or none.
    void append(QUtf8StringView district, QUtf8StringView name, QUtf8StringView code,
                const std::array<QUtf8StringView, 3>& figures, std::optional<int> verdict,
                QUtf8StringView verdict_date, int findings);

private:
    // A record's texts, in the order they are kept.
    enum Text { name_text, code_text, classes_text, children_text, staff_text, date_text, texts };
    // The columns as a kind with a code has them.
    enum Place {
        number_place,
        district_place,
        name_place,
        code_place,
        classes_place,
        children_place,
        staff_place,
        verdict_place,
        date_place,
        findings_place,
    };
    QStringView text(int index, Text text) const;
    int place(int column) const;
    // A record's text under a place other than the two numbers.
    QStringView stored(int index, int place) const;
    int district_number(QUtf8StringView district);

    bool has_code_;
    QString pool_;                       // the texts of every record, one after another
    std::vector<qsizetype> ends_;        // where each text ends in pool_, texts per record
    std::vector<int> districts_of_;      // per record, in districts_
    std::vector<signed char> verdicts_;  // per record, the item or -1
    std::vector<int> findings_;          // per record
    QStringList districts_;
    std::vector<std::pair<std::string, int>> district_numbers_;  // sorted by the UTF-8 text
};

// Every record of the engine's current file, in one pass; nothing when a record cannot be read.
std::optional<OverviewRecords> read_overview(RecordEngine& engine, const BureauProgram& program);

}  // namespace inspection::bureau
