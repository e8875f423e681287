#include "common/ui/season/freed_memory.h"

#include <malloc.h>

namespace inspection::ui {

// The C runtime's heap is the process's own, shared by every thread: freed memory is reused by
// any of them, and what lies free at its end goes back to the system.
void release_freed_memory() { _heapmin(); }

}  // namespace inspection::ui
