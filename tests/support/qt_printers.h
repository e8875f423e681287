#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable Qt texts in the failure messages of GoogleTest.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
