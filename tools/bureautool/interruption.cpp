/*
 * Keeps one flag for the whole process. Nothing here clears it, so a noted interruption holds
 * until the program ends.
 */
#include "tools/bureautool/interruption.h"

#include <atomic>

namespace inspection::bureautool {
namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

}  // namespace

void note_interruption() { requested.store(true); }

bool interruption_requested() { return requested.load(); }

}  // namespace inspection::bureautool
