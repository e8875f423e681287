#pragma once

#include <QString>
#include <QStringView>

namespace inspection {

// The columns a text takes on a terminal: a wide character (Chinese, Japanese and Korean
// characters, fullwidth forms and punctuation) two, any other character one.
int display_width(QStringView text);

// The text followed by spaces up to width columns; a wider text as it is.
QString padded_to(QStringView text, int width);

}  // namespace inspection
