#pragma once

namespace inspection {

// Puts the calling thread below the window's thread, so that a long task there never makes the
// window stall.
void lower_this_thread_priority();

// The calling thread's priority, for the threads it starts to take on with
// take_thread_priority: a POSIX thread starts with its creator's, a Windows thread at normal.
int this_thread_priority();
void take_thread_priority(int priority);

}  // namespace inspection
