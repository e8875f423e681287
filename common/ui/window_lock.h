#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

namespace inspection::ui {

// One running window per program directory. The program that starts first holds a lock file in
// the directory while it runs and listens for later starts on the same directory; a later start
// finds the lock held and asks the running window to come to the front instead of opening a
// second window, which would save a stale form over the other's record. A lock left behind by a
// program that no longer runs (a crash, a power cut) is taken over.
class WindowLock {
public:
    // Takes the lock of dir for program. A directory where no lock file can be made at all (a
    // read-only one) is not locked: nothing can be saved there either.
    WindowLock(const QString& program, const QString& dir);
    ~WindowLock();

    // Whether another running program holds the lock of the directory.
    bool held_elsewhere() const { return held_elsewhere_; }
    // Called whenever a later start asks for the window.
    void on_front_asked(std::function<void()> bring_to_front);

private:
    void answer(class QLocalSocket* socket);

    std::unique_ptr<QLockFile> lock_;
    bool held_elsewhere_ = false;
    QLocalServer server_;
    std::function<void()> bring_to_front_;
};

// Asks the window that holds the lock of dir to come to the front; whether it did.
bool ask_window_to_front(const QString& program, const QString& dir);

// Brings window to the front of the desktop, with the dialog it shows, if any.
void bring_to_front(QWidget& window);

// The name of the lock file in a program directory.
QString window_lock_file_name(const QString& program);

}  // namespace inspection::ui
