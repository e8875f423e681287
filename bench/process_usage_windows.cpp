#include <windows.h>
// psapi.h needs the types of windows.h.
#include <psapi.h>

#include "process_usage.h"

namespace inspection::bench {

long peak_memory_kib() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

// Windows forgets an ended process once its last handle is closed, and QProcess closes its own.
std::optional<ChildrenUsage> children_usage() { return std::nullopt; }

}  // namespace inspection::bench
