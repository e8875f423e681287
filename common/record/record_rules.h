#pragma once

#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "common/record/field_range.h"

// The rules a record's figures and texts keep, as data over its stored fields. The kindergarten
// form warns with them as boxes are left; the bureau's check applies all of them to stored
// records. Texts are UTF-8; a rule without a title has no warning in the form and says its
// problem in a plain sentence.
namespace inspection {

// A figure that must lie within bounds.
struct RangeRule {
    int field;
    std::optional<double> lower;
    std::optional<double> upper;
    const char* title;
    const char* text;
};

// A part ("其中") that must not exceed its whole.
struct PartRule {
    int part;
    int whole;
    const char* title;
    const char* text;
};

// Parts that must add up to a whole.
struct SumRule {
    std::span<const int> parts;
    int whole;
    const char* title;
    const char* text;
};

// The caption the form gives a field a rule tells its problem on.
struct FieldLabel {
    int field;
    const char* label;
};

// What a record of one layout must keep besides its figures: a name that is not blank, a
// district from the form's list and, for kindergartens, a code of nine GBK bytes as the form
// saves it.
struct RecordRules {
    int field_count;
    std::span<const RangeRule> ranges;
    std::span<const PartRule> parts;
    std::span<const SumRule> sums;
    int name;
    int district;
    std::optional<int> code;
    std::span<const FieldLabel> labels;
};

// Figures are read leniently: empty or other text counts as 0.
bool breaks(const RangeRule& rule, const FieldText& field);
bool breaks(const PartRule& rule, const FieldText& field);
bool breaks(const SumRule& rule, const FieldText& field);

// One rule a record breaks: the field it is told on and the problem in words, UTF-8 text of the
// rules that lives as long as the program (a check of many records names it, it copies nothing).
struct RecordProblem {
    int field;
    const char* problem;
};

// Every rule the record breaks, in the order ranges, parts, sums, then name, code and district.
std::vector<RecordProblem> record_problems(const RecordRules& rules, const FieldText& field);

// Every problem record_problems can find, once for each rule, in the order it finds them: the
// same texts, so that a problem found is one of these.
std::vector<RecordProblem> every_problem(const RecordRules& rules);

// "m24 幼儿总数": the field's name and, when the rules know it, its caption in the form.
QString field_label(const RecordRules& rules, int field);

// The rules of the layout of field_count fields (kindergartens or preschool classes); nothing for
// another count.
const RecordRules* record_rules_for(int field_count);

}  // namespace inspection
