#pragma once

#include <QString>
#include <QStringView>

namespace inspection {

// The columns a text takes on a terminal: a wide character (Chinese, Japanese and Korean
// characters, fullwidth forms and punctuation) two, any other character one.
int display_width(QStringView text);

// The text followed by spaces up to width columns; a wider text as it is.
QString padded_to(QStringView text, int width);

// Of the texts 0 to count - 1, the first that width_of(index) says is widest; -1 when there is
// none.
template <typename WidthOf>
int widest_index(int count, WidthOf width_of) {
    int widest = -1;
    int widest_width = -1;
    for (int index = 0; index < count; ++index) {
        if (const int width = width_of(index); width > widest_width) {
            widest = index;
            widest_width = width;
        }
    }
    return widest;
}

}  // namespace inspection
