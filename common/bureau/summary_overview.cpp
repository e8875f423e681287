/*
 * Reads the fields the overview needs from each record of the engine's current file and keeps them
 * packed: six texts per record in one shared string, and the district, verdict and number of
 * broken rules as small numbers beside it. read_overview fills the store through append, in file
 * order, so a record's index is its place in the file less one. The accessors cut views out of the
 * shared string and make strings only for what is asked. Column numbers pass through place first,
 * so kinds with and without a code share one set of cases.
 */
#include "common/bureau/summary_overview.h"

#include <QStringDecoder>
#include <algorithm>
#include <string_view>

#include "common/record/value_lists.h"
#include "common/recordfile/chosen_fields.h"
#include "common/recordfile/record_pass_alongside.h"
#include "common/text/display_width.h"
#include "common/text/lenient_number.h"

namespace inspection::bureau {

namespace {

// The fields of the main figures: those the leadership's report counts.
std::array<int, 3> figure_fields(const BureauProgram& program) {
    const InspectionReportFigures& figures = program.inspection_report;
    // The order counts: read_overview passes the three on in this order, and append stores them
    // under classes_text, children_text and staff_text by position alone.
    return {figures.classes, figures.children, figures.staff};
}

}  // namespace

// These headings have to stay in the order of the Place enumerators, since cell and cell_width
// find a column's content by its position here.
QStringList overview_columns(const BureauProgram& program) {
    QStringList columns{QStringLiteral("序号"), QStringLiteral("区县"), QStringLiteral("名称")};
    if (program.kind.code) columns << QStringLiteral("编码");
    columns << QStringLiteral("班级数") << QStringLiteral("幼儿总数")
            << QStringLiteral("教职工总数") << QStringLiteral("年检结果")
            << QStringLiteral("年检日期") << QStringLiteral("问题数");
    return columns;
}

OverviewRecords::OverviewRecords(const BureauProgram& program)
    : has_code_(program.kind.code.has_value()) {}

// A text begins where the one before it ends, also across records: with six texts per record, the
// name of record index 2 is text 12 and starts at ends_[11]. Index is not checked and must lie
// below size(). The view points into pool_, so a later append may leave it dangling.
QStringView OverviewRecords::text(int index, Text text) const {
    const std::size_t at = std::size_t(index) * texts + text;
    const qsizetype begin = at == 0 ? 0 : ends_[at - 1];
    return QStringView(pool_).sliced(begin, ends_[at] - begin);
}

// Returns a reference, so the empty text has to be a static that outlives the call.
const QString& OverviewRecords::verdict(int index) const {
    static const QString none;
    const int item = verdicts_[std::size_t(index)];
    return item < 0 ? none : verdict_items()[item];
}

VerdictTarget OverviewRecords::verdict_target(int index) const {
    return {.record = index + 1,
            .key = (has_code_ ? code(index) : name(index)).toString(),
            .verdict = verdict(index),
            .verdict_date = text(index, date_text).toString()};
}

OverviewRow OverviewRecords::row(int index) const {
    return {.record = index + 1,
            .district = district(index),
            .name = name(index).toString(),
            .code = code(index).toString(),
            .figures = {text(index, classes_text).toString(), text(index, children_text).toString(),
                        text(index, staff_text).toString()},
            .verdict = verdict(index),
            .verdict_date = text(index, date_text).toString(),
            .findings = findings_[std::size_t(index)]};
}

// For a kind without a code, column 3 is 班级数 and becomes place 4, while columns 0 to 2 stay as
// they are.
int OverviewRecords::place(int column) const {
    // Numbered as the columns of a kind with a code: without one, 编码 is left out.
    return !has_code_ && column >= code_place ? column + 1 : column;
}

QStringView OverviewRecords::stored(int index, int place) const {
    switch (place) {
        case district_place:
            return district(index);
        case name_place:
            return text(index, name_text);
        case code_place:
            return text(index, code_text);
        case classes_place:
            return text(index, classes_text);
        case children_place:
            return text(index, children_text);
        case staff_place:
            return text(index, staff_text);
        case verdict_place:
            return verdict(index);
        case date_place:
            return text(index, date_text);
        // The two number columns have no stored text; cell and cell_width answer them before they
        // come here.
        default:
            return {};
    }
}

QString OverviewRecords::cell(int index, int column) const {
    switch (const int at = place(column)) {
        case number_place:
            return QString::number(index + 1);
        case findings_place:
            return QString::number(findings_[std::size_t(index)]);
        // Shared with every record of the district or verdict.
        case district_place:
            return district(index);
        case verdict_place:
            return verdict(index);
        default:
            return stored(index, at).toString();
    }
}

// Has to agree with what cell returns for the same column. Numbers are measured by counting
// digits: index 9 shows as 10, which one division brings to 1, giving a width of 2.
int OverviewRecords::cell_width(int index, int column) const {
    const auto digits = [](int number) {
        int count = 1;
        for (; number >= 10; number /= 10) ++count;
        return count;
    };
    switch (const int at = place(column)) {
        case number_place:
            return digits(index + 1);
        case findings_place:
            return digits(findings_[std::size_t(index)]);
        default:
            return display_width(stored(index, at));
    }
}

// Finds the district by binary search or adds it at its sorted place. The number is its position
// in districts_, which is only appended to, so numbers already given to records stay right when
// entries here shift. If B is met before A, districts_ holds B, A and the sorted table holds (A,
// 1), (B, 0).
int OverviewRecords::district_number(QUtf8StringView district) {
    const std::string_view utf8(district.data(), std::size_t(district.size()));
    const auto at = std::lower_bound(district_numbers_.begin(), district_numbers_.end(), utf8,
                                     [](const auto& known, std::string_view text) {
                                         return std::string_view(known.first) < text;
                                     });
    if (at != district_numbers_.end() && at->first == utf8) return at->second;
    districts_ << district.toString();
    return district_numbers_.insert(at, {std::string(utf8), int(districts_.size()) - 1})->second;
}

void OverviewRecords::reserve(int records) {
    // Room for a name of a dozen characters and short figures; a longer pool grows as needed.
    constexpr int characters = 32;
    pool_.reserve(qsizetype(records) * characters);
    ends_.reserve(std::size_t(records) * texts);
    districts_of_.reserve(std::size_t(records));
    verdicts_.reserve(std::size_t(records));
    findings_.reserve(std::size_t(records));
}

void OverviewRecords::append(QUtf8StringView district, QUtf8StringView name, QUtf8StringView code,
                             const std::array<QUtf8StringView, 3>& figures,
                             std::optional<int> verdict, QUtf8StringView verdict_date,
                             int findings) {
    // Decoded straight into the pool, each text as QString::fromUtf8 decodes it (a byte order
    // mark at its start dropped): a UTF-16 text has at most as many units as its UTF-8 bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // This order must match the Text enumerators. An empty text still gets its entry in ends_, so
    // a kind without a code keeps six per record and the arithmetic in text holds.
    for (const QUtf8StringView text :
         {name, code, figures[0], figures[1], figures[2], verdict_date}) {
        const qsizetype start = pool_.size();
        // Grows by the most the text can need, then cuts back to what was written: a Chinese
        // character of three bytes takes three units here and leaves one. The end is noted only
        // after the cut.
        pool_.resize(start + text.size());
        const QChar* end = decoder.appendToBuffer(pool_.data() + start, text);
        pool_.truncate(end - pool_.constData());
        ends_.push_back(pool_.size());
    }
    districts_of_.push_back(district_number(district));
    // A flag past the list's items names none, as verdict_items().value() gives it.
    const bool listed = verdict && *verdict < verdict_items().size();
    verdicts_.push_back(static_cast<signed char>(listed ? *verdict : -1));
    findings_.push_back(findings);
}

std::optional<OverviewRecords> read_overview(RecordEngine& engine, const BureauProgram& program) {
    const RecordKind& kind = program.kind;
    const std::array<int, 3> figures = figure_fields(program);
    // Only the fields shown, the verdict's flags and the figures the rules read are read: the
    // pass makes a text of a few fields of each record, not of all of them.
    std::vector<int> fields = rule_figure_fields(kind);
    fields.insert(fields.end(), {kind.district, kind.name, kind.verdict_date});
    if (kind.code) fields.push_back(*kind.code);
    fields.insert(fields.end(), figures.begin(), figures.end());
    for (int n = kind.verdicts.first; n <= kind.verdicts.last; ++n) fields.push_back(n);
    const ChosenFields chosen(std::move(fields), kind.field_count);

    OverviewRecords records(program);
    // Only a reservation; size() counts the records actually appended.
    records.reserve(engine.record_count());
    // The rules cost about as much as the reading: they are counted on a thread of their own.
    const bool read =
        for_each_record_fields_alongside(engine, chosen.numbers(), [&](FieldViews record) {
            // Takes the field's number in the record, not its place among the chosen ones, so a
            // field used below must also be in the list gathered above.
            const auto view = [&](int n) { return chosen.view(record, n); };
            const FieldText field = [&](int n) { return view(n).toString(); };
            const FieldNumber number = [&](int n) { return lenient_number(view(n)); };
            // append copies all it is given, so the views need not outlast this call.
            records.append(view(kind.district), view(kind.name),
                           kind.code ? view(*kind.code) : QUtf8StringView(),
                           {view(figures[0]), view(figures[1]), view(figures[2])},
                           chosen_item(kind.verdicts, field), view(kind.verdict_date),
                           int(record_problems(kind, field, number).size()));
        });
    // A pass that fails midway may already have appended records; they are dropped, so a caller
    // never takes part of a summary for the whole.
    if (!read) return std::nullopt;
    return records;
}

}  // namespace inspection::bureau
