#pragma once

#include <QString>
#include <QUtf8StringView>
#include <functional>
#include <vector>

#include "common/record/record_kind.h"

namespace inspection::analysis {

// A figure of a record that moved unusually since the earlier year's record of the same key, or
// was filled one year and left empty the other.
struct YearChange {
    int field;
    QString then;  // as stored, trimmed; empty when it was not filled
    QString now;
    QString text;  // "幼儿总数：去年 120，今年 1200，增加 900%"
};

// The figures of the kind's change bounds, in their order, whose change from then to now
// exceeds both bounds, or that were filled in one year only. Figures are read as the rules read
// them (lenient_number).
std::vector<YearChange> year_changes(const RecordKind& kind, const FieldText& now,
                                     const FieldText& then);

// A field's text as UTF-8, by its number.
using FieldUtf8 = std::function<QUtf8StringView(int number)>;

// The same from UTF-8 texts: a figure becomes a text only when its change is listed or it is
// more than plain ASCII, so that comparing tens of thousands of records makes no text of their
// steady figures.
std::vector<YearChange> year_changes(const RecordKind& kind, const FieldUtf8& now,
                                     const FieldUtf8& then);

// How a figure's change reads: "幼儿总数：去年 120，今年 1200，增加 900%"; the figures as given.
QString change_text(const RecordKind& kind, int field, const QString& then, const QString& now);

// What a record without a counterpart in the earlier year is told: "去年无此园" for a kindergarten,
// "去年无此班" for a preschool class. Not a fault: a new unit.
QString no_counterpart_text(const RecordKind& kind);

}  // namespace inspection::analysis
