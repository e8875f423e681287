/*
 * Builds the line from the name and INSPECTION_VERSION, which must be a string literal.
 */
#include "common/console/version_line.h"

namespace inspection {

QByteArray version_line(const QString& program) {
    return QStringLiteral("%1 (qinglan-inspection) %2\n")
        .arg(program, QStringLiteral(INSPECTION_VERSION))
        .toUtf8();
}

}  // namespace inspection
