#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/record/field_range.h"
#include "common/record/record_rules.h"
#include "common/recordfile/record_engine.h"

namespace inspection {

// One kind of record, kindergarten or preschool class, as every part of the system sees it: its
// layout, the fields that name it, tell two records apart and hold the verdict, the fields the
// district statistics total, the districts it may name and the rules its figures keep. The
// statistics take it as it is; the bureau programs build their workbooks over it.
struct RecordKind {
    int field_count;
    int name;
    int district;
    std::optional<int> code;  // none: the kind has no code
    int duplicate_key;        // two records with equal text here are the same one
    FieldRange verdicts;      // one flag per item of verdict_items()
    int verdict_date;         // the date the verdict was stored
    FieldRange totalled;      // the fields the district statistics total
    QStringList districts;    // the districts a record may name: the form's list
    RecordRules rules;
};

// Kindergartens: 50 fields, told apart by their nine-byte code.
const RecordKind& kindergarten_kind();
// Preschool classes: 20 fields, told apart by their name.
const RecordKind& preschool_kind();

// The kind of records of field_count fields; nothing for another count.
const RecordKind* record_kind_for(int field_count);

// Opens an existing record file of either kind and makes it current; kind receives its kind when
// it opened and stays as it was otherwise. A file of neither kind is wrong_layout.
OpenError open_either_kind(RecordEngine& engine, const QString& path, const QString& password,
                           Trust trust, const RecordKind*& kind);
// The same look without opening the file (RecordEngine::check_record_file): its kind, for a
// caller that opens it later.
OpenError check_either_kind(const QString& path, const QString& password, Trust trust,
                            const RecordKind*& kind);

// One rule a record breaks: the field it is told on and the problem in words, UTF-8 text of the
// rules that lives as long as the program (a check of many records names it, it copies nothing).
struct RecordProblem {
    int field;
    const char* problem;
};

// Every rule the record breaks, in the order ranges, parts, sums, then name, code and district.
std::vector<RecordProblem> record_problems(const RecordKind& kind, const FieldText& field);
// The same with the figures given apart: number(n) must be lenient_number(field(n)). A check of
// many records reads each figure once that way instead of once for every rule it is in.
std::vector<RecordProblem> record_problems(const RecordKind& kind, const FieldText& field,
                                           const FieldNumber& number);
// The fields whose figures the rules read, each once, in ascending order.
std::vector<int> rule_figure_fields(const RecordKind& kind);

// Every problem record_problems can find, once for each rule, in the order it finds them: the
// same texts, so that a problem found is one of these.
std::vector<RecordProblem> every_problem(const RecordKind& kind);

// "m24 幼儿总数": the field's name and, when the rules know it, its caption in the form.
QString field_label(const RecordKind& kind, int field);
// "幼儿总数": the field's caption in the form, or its name "m24" where the rules know none.
QString field_caption(const RecordKind& kind, int field);

}  // namespace inspection
