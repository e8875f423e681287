#include <sys/resource.h>

#include "process_usage.h"

namespace inspection::bench {
namespace {

double milliseconds(const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; }

}  // namespace

long peak_memory_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::optional<ChildrenUsage> children_usage() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    return ChildrenUsage{children.ru_maxrss,
                         milliseconds(children.ru_utime) + milliseconds(children.ru_stime)};
}

}  // namespace inspection::bench
