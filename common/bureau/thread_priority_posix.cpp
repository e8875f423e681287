#include "common/bureau/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace inspection {
namespace {

constexpr int lowered_niceness = 5;

}  // namespace

void lower_this_thread_priority() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), lowered_niceness);
}

// A new thread already has the niceness of the thread that made it.
int this_thread_priority() { return 0; }

void take_thread_priority(int) {}

}  // namespace inspection
