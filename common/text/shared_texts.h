#pragma once

#include <QSet>
#include <QString>

#include "common/text/held_text.h"

namespace inspection {

// Equal texts as one string: a list of tens of thousands of rows holds each district, verdict or
// user once, its rows sharing it, instead of a copy per row. Made where the rows are read, and let
// go with them read; the strings handed out stay valid after it.
class SharedTexts {
public:
    // The string held for text: the first one equal to it that was handed in.
    QString shared(const QString& text) {
        if (text.isEmpty()) return {};
        auto held = texts_.constFind(text);
        if (held == texts_.cend()) held = texts_.insert(held_text(text));
        return *held;
    }

private:
    QSet<QString> texts_;
};

}  // namespace inspection
