#pragma once

#include <QString>
#include <QUtf8StringView>
#include <span>
#include <vector>

#include "common/recordfile/record_engine.h"

namespace inspection {

// The fields a pass over a record file reads with for_each_record_fields, chosen by number in any
// order and with repeats, and where each lies among the views the pass hands: a pass that needs
// a few fields of each record makes no text of the others.
class ChosenFields {
public:
    ChosenFields(std::vector<int> numbers, int field_count);

    // Ascending, each once: the fields to ask the pass for.
    std::span<const int> numbers() const { return numbers_; }
    // Field n of a record the pass handed; empty for a field not chosen.
    QUtf8StringView view(FieldViews record, int n) const;
    QString text(FieldViews record, int n) const { return view(record, n).toString(); }

private:
    std::vector<int> numbers_;
    std::vector<int> slot_;  // by field number: its place among numbers_, -1 when not chosen
};

}  // namespace inspection
