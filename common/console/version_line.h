#pragma once

#include <QByteArray>
#include <QString>

namespace inspection {

// The answer of every program and tool to --version: its name, the package and the version the
// build was made for, on one line.
QByteArray version_line(const QString& program);

}  // namespace inspection
