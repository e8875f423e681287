#include "common/ui/season/freed_memory.h"

// Defines __GLIBC__ where the C library is glibc's.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace inspection::ui {

void release_freed_memory() {
#if defined(__GLIBC__)
    // Every thread's heap, not only the calling thread's.
    malloc_trim(0);
#endif
}

}  // namespace inspection::ui
