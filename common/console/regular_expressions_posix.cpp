#include "common/console/regular_expressions.h"

namespace inspection {

// Qt's own choice, compiled patterns, serves on POSIX.
void choose_regular_expression_engine() {}

}  // namespace inspection
