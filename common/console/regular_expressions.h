#pragma once

namespace inspection {

// Chooses how Qt runs regular expressions in this process; called at the start of main, before
// the first one is made.
void choose_regular_expression_engine();

}  // namespace inspection
