#pragma once

namespace inspection::bureautool {

// From now on SIGINT, SIGTERM and SIGHUP ask the run to stop after the record it is writing, so
// that the summary is left between two records; a second such signal ends the program at once.
void stop_on_interruption();

// Whether such a signal has arrived.
bool interruption_requested();

}  // namespace inspection::bureautool
