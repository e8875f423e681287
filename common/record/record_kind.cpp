/*
 * Describes the two kinds of record as constant data and runs one set of generic functions over
 * either. A kind is found from a known field count, or by trying a file against each kind's count
 * in turn; the caller then passes it to the rule checks and caption lookups. The kinds are shared
 * static objects, so pointers to them stay valid and can be compared. record_problems and
 * every_problem walk the same rules in the same order and have to be changed together.
 */
#include "common/record/record_kind.h"

#include <algorithm>
#include <array>

#include "common/record/kindergarten_rules.h"
#include "common/record/preschool_rules.h"
#include "common/record/value_lists.h"
#include "common/text/gbk_length.h"
#include "common/text/lenient_number.h"

namespace inspection {

namespace {

// Both kinds, in the order a file of unknown kind is tried.
std::array<const RecordKind*, 2> kinds() { return {&kindergarten_kind(), &preschool_kind()}; }

// The problems of the rules that are not tables of figures.
constexpr const char* blank_name = "名称为空";
constexpr const char* wrong_code = "编码不是 9 个字符（按 GBK 计字节，汉字计 2 个）";
constexpr const char* unknown_district = "区县不是表单区县列表中的一个";

}  // namespace

const RecordKind& kindergarten_kind() {
    // Built on the first call, not at program start, so the district list and rule tables it takes
    // from other source files are fetched only when needed.
    static const RecordKind kind{.field_count = kindergarten_field_count,
                                 .name = kindergarten::name,
                                 .district = kindergarten::district,
                                 .code = kindergarten::code,
                                 .duplicate_key = kindergarten::code,
                                 .verdicts = kindergarten::verdicts,
                                 .verdict_date = kindergarten::verdict_date,
                                 .totalled = kindergarten::totalled,
                                 .districts = form_districts(),
                                 .rules = kindergarten::record_rules()};
    return kind;
}

const RecordKind& preschool_kind() {
    static const RecordKind kind{.field_count = preschool_field_count,
                                 .name = preschool::name,
                                 .district = preschool::district,
                                 .code = std::nullopt,
                                 .duplicate_key = preschool::name,
                                 .verdicts = preschool::verdicts,
                                 .verdict_date = preschool::verdict_date,
                                 .totalled = preschool::totalled,
                                 .districts = form_districts(),
                                 .rules = preschool::record_rules()};
    return kind;
}

const RecordKind* record_kind_for(int field_count) {
    for (const RecordKind* kind : kinds()) {
        if (kind->field_count == field_count) return kind;
    }
    return nullptr;
}

namespace {

// Tries each kind's field count until one is not the wrong layout.
template <typename Try>
OpenError try_either_kind(const RecordKind*& kind, Try try_kind) {
    // Only wrong_layout leads on to the next kind; success or any other error ends the search. A
    // 20-field file fails the try with 50 as wrong_layout and opens on the try with 20. kind is
    // written on success alone, so the caller's value survives every failure.
    for (const RecordKind* tried : kinds()) {
        const OpenError error = try_kind(tried->field_count);
        if (error == OpenError::none) kind = tried;
        if (error != OpenError::wrong_layout) return error;
    }
    return OpenError::wrong_layout;
}

}  // namespace

OpenError open_either_kind(RecordEngine& engine, const QString& path, const QString& password,
                           Trust trust, const RecordKind*& kind) {
    return try_either_kind(kind, [&](int field_count) {
        return engine.open_record_file(path, QString(), password, field_count, trust);
    });
}

OpenError check_either_kind(const QString& path, const QString& password, Trust trust,
                            const RecordKind*& kind) {
    return try_either_kind(kind, [&](int field_count) {
        return RecordEngine::check_record_file(path, password, field_count, trust);
    });
}

std::vector<RecordProblem> record_problems(const RecordKind& kind, const FieldText& field) {
    // Reads a figure afresh for each rule that asks for it, which is fine for a single record. The
    // lambda holds field by reference; that is sound because it is used only during this call.
    return record_problems(kind, field, [&field](int n) { return lenient_number(field(n)); });
}

std::vector<RecordProblem> record_problems(const RecordKind& kind, const FieldText& field,
                                           const FieldNumber& number) {
    std::vector<RecordProblem> problems;
    for (const RangeRule& rule : kind.rules.ranges) {
        if (breaks(rule, number)) problems.push_back({rule.field, rule.text});
    }
    // A broken part rule is told on the part, a broken sum on the whole: with 100 children, 120
    // girls is reported on m28, while classes of 30, 30 and 30 are reported on m24. One field can
    // therefore appear in several problems.
    for (const PartRule& rule : kind.rules.parts) {
        if (breaks(rule, number)) problems.push_back({rule.part, rule.text});
    }
    for (const SumRule& rule : kind.rules.sums) {
        if (breaks(rule, number)) problems.push_back({rule.whole, rule.text});
    }
    // Trimmed first, so a name of spaces alone counts as blank.
    if (field(kind.name).trimmed().isEmpty()) {
        problems.push_back({kind.name, blank_name});
    }
    if (kind.code) {
        // The code is measured untrimmed and in GBK bytes, not characters: seven digits and one
        // Chinese character make 9 and pass, while nine digits with a trailing space make 10 and
        // fail.
        if (gbk_length(field(*kind.code)) != 9) {
            problems.push_back({*kind.code, wrong_code});
        }
    }
    // An exact comparison: empty text or a stray space around a listed district is a problem too.
    if (!kind.districts.contains(field(kind.district))) {
        problems.push_back({kind.district, unknown_district});
    }
    return problems;
}

std::vector<int> rule_figure_fields(const RecordKind& kind) {
    std::vector<int> fields;
    for (const RangeRule& rule : kind.rules.ranges) fields.push_back(rule.field);
    for (const PartRule& rule : kind.rules.parts)
        fields.insert(fields.end(), {rule.part, rule.whole});
    for (const SumRule& rule : kind.rules.sums) {
        fields.insert(fields.end(), rule.parts.begin(), rule.parts.end());
        fields.push_back(rule.whole);
    }
    // Fields recur across rules: the kindergarten's m24 is the whole of three part rules and of
    // the class sum, so it is gathered four times. unique drops only neighbouring repeats, hence
    // the sort before it.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

// Takes its fields and texts from the same tables and constants as record_problems, with the tests
// left out. A rule added to one function but not the other would let a problem be found that this
// list lacks.
std::vector<RecordProblem> every_problem(const RecordKind& kind) {
    std::vector<RecordProblem> problems;
    for (const RangeRule& rule : kind.rules.ranges) problems.push_back({rule.field, rule.text});
    for (const PartRule& rule : kind.rules.parts) problems.push_back({rule.part, rule.text});
    for (const SumRule& rule : kind.rules.sums) problems.push_back({rule.whole, rule.text});
    problems.push_back({kind.name, blank_name});
    if (kind.code) problems.push_back({*kind.code, wrong_code});
    problems.push_back({kind.district, unknown_district});
    return problems;
}

namespace {

// Null means the kind's rules have no caption for the field; both callers then fall back to the
// m-number.
const char* known_caption(const RecordKind& kind, int field) {
    for (const FieldLabel& known : kind.rules.labels) {
        if (known.field == field) return known.label;
    }
    return nullptr;
}

}  // namespace

// For a kindergarten, field 24 gives "m24 幼儿总数", while field 4, which has no caption in the table,
// gives plain "m4".
QString field_label(const RecordKind& kind, int field) {
    const QString name = QStringLiteral("m%1").arg(field);
    const char* caption = known_caption(kind, field);
    return caption ? name + QLatin1Char(' ') + QString::fromUtf8(caption) : name;
}

QString field_caption(const RecordKind& kind, int field) {
    const char* caption = known_caption(kind, field);
    return caption ? QString::fromUtf8(caption) : QStringLiteral("m%1").arg(field);
}

}  // namespace inspection
