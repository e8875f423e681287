#pragma once

#include <QString>
#include <vector>

#include "common/recordfile/record_engine.h"

namespace inspection::recordtool {

// The record layouts of the system's files, each as its field count and its name in the tool's
// messages: kindergarten (50), preschool class (20) and the bureau programs' verdict history (9).
struct RecordLayout {
    int field_count;
    QString name;
};

// Every layout, as the help and the refusal of another layout list them.
const std::vector<RecordLayout>& record_layouts();

// "kindergarten", "preschool class" or "verdict history".
QString layout_name(int field_count);

// "50 (kindergarten), 20 (preschool class) nor 9 (verdict history)": the layouts for a sentence
// that begins with "neither".
QString layouts_in_words();

// Opens an existing record file of any layout and makes it current; field_count receives its
// layout when it opened. A record file of another layout is wrong_layout.
OpenError open_any_layout(RecordEngine& engine, const QString& path, const QString& password,
                          Trust trust, int& field_count);

}  // namespace inspection::recordtool
