#pragma once

#include <functional>
#include <optional>
#include <span>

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

// How far a figure may move from one year to the next before the change is worth a look: a
// change is unusual when it exceeds both the relative bound (a share of last year's figure) and
// the absolute one, so that small figures do not raise alarms over a few units.
struct ChangeBound {
    int field;
    double relative;  // 0.5: more than half of last year's figure
    double absolute;  // in the field's own unit
};

// The caption the form gives a field that a rule names.
struct FieldLabel {
    int field;
    const char* label;
};

// The rules of one kind's figures and the captions of the fields they name.
// A record must also keep a name that is not blank, a district from its kind's list and, for
// kindergartens, a code of nine GBK bytes as the form saves it: the kind knows those fields.
struct RecordRules {
    std::span<const RangeRule> ranges;
    std::span<const PartRule> parts;
    std::span<const SumRule> sums;
    std::span<const FieldLabel> labels;
    // The figures compared with last year's record of the same key; no other field is.
    std::span<const ChangeBound> changes = {};
};

// Figures are read leniently: empty or other text counts as 0.
bool breaks(const RangeRule& rule, const FieldText& field);
bool breaks(const PartRule& rule, const FieldText& field);
bool breaks(const SumRule& rule, const FieldText& field);

// The figure of field n of one record as the rules read it: lenient_number of its text.
using FieldNumber = std::function<double(int number)>;

// The same over figures already read, for a check of many records that reads each figure once.
bool breaks(const RangeRule& rule, const FieldNumber& number);
bool breaks(const PartRule& rule, const FieldNumber& number);
bool breaks(const SumRule& rule, const FieldNumber& number);

}  // namespace inspection
