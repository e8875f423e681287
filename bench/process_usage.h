#pragma once

#include <optional>

namespace inspection::bench {

// The peak resident memory of this process so far, in KiB.
long peak_memory_kib();

// What the child processes this process has waited for used, together.
struct ChildrenUsage {
    long peak_memory_kib;  // of the largest child
    double cpu_ms;         // all children's processor time, user and system
};

// Nothing where the system does not keep the count of ended children (Windows).
std::optional<ChildrenUsage> children_usage();

}  // namespace inspection::bench
