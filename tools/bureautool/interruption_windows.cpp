#include "tools/bureautool/interruption.h"

#include <windows.h>

#include <atomic>

namespace inspection::bureautool {
namespace {

// Windows ends the process once the handler of a closing console returns, or after five seconds
// at the latest; until then the run finishes the record it is writing and leaves.
constexpr DWORD closing_wait_ms = 4500;

std::atomic<bool> interrupted_once{false};

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            // FALSE hands a second one to the default handler, which ends the program.
            if (interrupted_once.exchange(true)) return FALSE;
            note_interruption();
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            note_interruption();
            Sleep(closing_wait_ms);
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void stop_on_interruption() { SetConsoleCtrlHandler(on_console_event, TRUE); }

}  // namespace inspection::bureautool
