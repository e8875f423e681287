#pragma once

namespace inspection::bureautool {

// From now on an interruption asks the run to stop after the record it is writing, so that the
// summary is left between two records; a second one ends the program at once. On POSIX that is
// SIGINT, SIGTERM or SIGHUP; on Windows Ctrl-C, Ctrl-Break or the console closing.
void stop_on_interruption();

// Whether such an interruption has arrived.
bool interruption_requested();

// Notes an interruption; safe in a signal handler and on any thread.
void note_interruption();

}  // namespace inspection::bureautool
