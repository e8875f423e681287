/*
 * Turns three POSIX signals into the shared interruption flag.
 */
#include "tools/bureautool/interruption.h"

#include <signal.h>

#include <initializer_list>

namespace inspection::bureautool {
namespace {

void request_stop(int) { note_interruption(); }

}  // namespace

void stop_on_interruption() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    // The default action returns once the handler is entered, so repeating the same signal ends
    // the program.
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
    }
}

}  // namespace inspection::bureautool
