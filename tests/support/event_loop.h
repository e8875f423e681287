#pragma once

#include <functional>

namespace inspection::test_support {

// Runs command inside the application's event loop, as a menu command runs in a program, and
// returns the exit code the loop ends with: the code of a command that ends the program, or 99
// when the command left the loop running.
int exit_code_of(const std::function<void()>& command);

// Takes the events until no window reads or writes on a worker any more (none has its "reading"
// or "writing" property set, the application's thread pool is idle) and what they read or wrote
// has arrived; throws after a minute.
void finish_readings();

}  // namespace inspection::test_support
