#include "common/console/regular_expressions.h"

#include <QByteArray>
#include <QtGlobal>

namespace inspection {

// A thread that has matched a compiled (JIT) pattern keeps Qt's JIT stack in a thread_local
// object, and MinGW's runtime frees a thread's thread_local storage before it runs that object's
// destructor: every worker thread that matched one crashed as it ended. Qt's interpreter gives
// the same matches and keeps no such object. A value set by the user is left as it is.
void choose_regular_expression_engine() {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", QByteArray("0"));
}

}  // namespace inspection
