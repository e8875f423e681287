/*
 * Queues the command as a zero timer and, after it has run, a check that ends a loop the command
 * left running.
 */
#include "support/event_loop.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>

namespace inspection::test_support {

int exit_code_of(const std::function<void()>& command) {
    constexpr int still_running = 99;
    // Shared with the check, which may outlive this call and must not end a later loop.
    auto finished = std::make_shared<bool>(false);
    QTimer::singleShot(0, QCoreApplication::instance(), [command, finished] {
        command();
        QTimer::singleShot(0, QCoreApplication::instance(), [finished] {
            if (!*finished) QCoreApplication::exit(still_running);
        });
    });
    const int code = QCoreApplication::exec();
    *finished = true;
    return code;
}

}  // namespace inspection::test_support
