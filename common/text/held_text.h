#pragma once

#include <QString>

namespace inspection {

// A text to be held for long, its storage cut to its characters: QString::fromUtf8 makes room for
// a character per byte of UTF-8, three times what a Chinese character takes, and a list of tens of
// thousands of names would keep that room.
inline QString held_text(QString text) {
    text.squeeze();
    return text;
}

}  // namespace inspection
