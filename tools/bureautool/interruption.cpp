/*
 * Turns termination signals into an atomic flag that a running intake can ask for.
 */
#include "tools/bureautool/interruption.h"

#include <signal.h>

#include <atomic>

namespace inspection::bureautool {
namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void request_stop(int) { requested.store(true); }

}  // namespace

void stop_on_interruption() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    // Puts the signal's default action back once it has been caught, so pressing Ctrl-C again ends
    // the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
    }
}

bool interruption_requested() { return requested.load(); }

}  // namespace inspection::bureautool
