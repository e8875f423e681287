/*
 * Lowers, reads and sets the calling thread's priority through the Windows API.
 */
#include "common/bureau/thread_priority.h"

#include <windows.h>

namespace inspection {

void lower_this_thread_priority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

int this_thread_priority() { return GetThreadPriority(GetCurrentThread()); }

void take_thread_priority(int priority) {
    // A failed GetThreadPriority returns this value, which is no priority to set.
    if (priority != THREAD_PRIORITY_ERROR_RETURN) SetThreadPriority(GetCurrentThread(), priority);
}

}  // namespace inspection
