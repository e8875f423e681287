#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace inspection {

// The value of an option given as "--name value" or "--name=value" at arguments[at]; at moves
// past it. Nothing when arguments[at] is not that option or its value is missing.
std::optional<QString> option_value(const QStringList& arguments, qsizetype& at,
                                    const QString& name);

}  // namespace inspection
