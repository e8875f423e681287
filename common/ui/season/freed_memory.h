#pragma once

namespace inspection::ui {

// Gives the memory the process freed back to the system. A reading on a worker frees what it
// read in the heap of its own thread, which the C library otherwise keeps for that thread: with
// a reading now on this worker and then on that one, every worker's heap would stay as large as
// the largest reading it ran.
void release_freed_memory();

}  // namespace inspection::ui
