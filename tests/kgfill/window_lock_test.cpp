// One kgfill per program directory, with the real program on a virtual X display: a second start
// on the same directory opens no window of its own, says why and brings the running window to
// the front, so that no second form can save over the first's record. Run under xvfb-run; each
// wait is bounded, so that a window that never shows fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "support/record_files.h"
#include "support/x_display.h"

namespace inspection {
namespace {

using test_support::XDisplay;
using test_support::XWindow;

const QString main_caption = QStringLiteral("青岚市教育局幼儿园年检填报汇总系统Ver1.0");
const QString refusal_title = QStringLiteral("程序目录");
constexpr int patience_ms = 60000;

// A kgfill started on a program directory.
class Kgfill {
public:
    explicit Kgfill(const QString& dir) {
        process_.setProgram(QStringLiteral(KGFILL_EXECUTABLE));
        process_.setArguments({QStringLiteral("--dir"), dir});
        process_.start();
        process_.waitForStarted();
    }
    ~Kgfill() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // The exit code once the program has ended; nothing when it still runs after the wait.
    std::optional<int> exit_code() {
        if (!process_.waitForFinished(patience_ms) ||
            process_.exitStatus() != QProcess::NormalExit) {
            return std::nullopt;
        }
        return process_.exitCode();
    }
    QString standard_error() { return QString::fromUtf8(process_.readAllStandardError()); }
    void kill() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

class WindowLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display_.connected()) << "no X display: run under xvfb-run";
    }

    // Waits until a window of the program with pid whose title starts with title shows.
    std::optional<XWindow> window_of(qint64 pid, const QString& title) {
        std::optional<XWindow> found;
        wait_until([&] {
            for (const XWindow& window : display_.shown_windows()) {
                if (window.pid == pid && window.title.startsWith(title)) found = window;
            }
            return found.has_value();
        });
        return found;
    }
    // Whether no shown window of pid has a title starting with title.
    bool shows_no(qint64 pid, const QString& title) {
        for (const XWindow& window : display_.shown_windows()) {
            if (window.pid == pid && window.title.startsWith(title)) return false;
        }
        return true;
    }
    // Where a window stands in the stack, from the bottom; -1 when it is not shown.
    int stack_place(std::uint32_t id) {
        const std::vector<XWindow> shown = display_.shown_windows();
        for (std::size_t place = 0; place < shown.size(); ++place) {
            if (shown[place].id == id) return static_cast<int>(place);
        }
        return -1;
    }
    static bool wait_until(const std::function<bool()>& reached) {
        for (int waited = 0; waited < patience_ms; waited += 20) {
            QCoreApplication::processEvents();
            if (reached()) return true;
            QThread::msleep(20);
        }
        return reached();
    }

    XDisplay display_;
    QTemporaryDir dir_;
};

TEST_F(WindowLockTest, ASecondStartOnTheSameDirectoryBringsTheRunningWindowToTheFront) {
    Kgfill first(dir_.path());
    const std::optional<XWindow> first_window = window_of(first.pid(), main_caption);
    ASSERT_TRUE(first_window);
    const QString record_file = QDir(dir_.path()).filePath(QStringLiteral("基础库.edb"));
    const QByteArray record_bytes = test_support::file_bytes(record_file);

    // Another window in front of it, as the clerk's other work would be.
    QWidget cover;
    cover.setWindowTitle(QStringLiteral("另一个窗口"));
    cover.setGeometry(0, 0, 900, 700);
    cover.show();
    std::optional<XWindow> cover_window =
        window_of(QCoreApplication::applicationPid(), QStringLiteral("另一个窗口"));
    ASSERT_TRUE(cover_window);
    ASSERT_TRUE(
        wait_until([&] { return stack_place(cover_window->id) > stack_place(first_window->id); }));

    Kgfill second(dir_.path());
    const std::optional<XWindow> refusal = window_of(second.pid(), refusal_title);
    ASSERT_TRUE(refusal) << "the second start showed no refusal";
    EXPECT_TRUE(shows_no(second.pid(), main_caption)) << "the second start opened a window";
    EXPECT_GT(stack_place(first_window->id), stack_place(cover_window->id))
        << "the running window did not come to the front";

    display_.ask_to_close(refusal->id);
    EXPECT_EQ(second.exit_code(), 1);
    EXPECT_TRUE(
        second.standard_error().contains(QStringLiteral("幼儿园年检填报已经在这个程序目录中打开")));
    EXPECT_EQ(test_support::file_bytes(record_file), record_bytes);

    // The running window works on; nothing typed, its close button ends it without a message.
    ASSERT_TRUE(first.running());
    display_.ask_to_close(first_window->id);
    EXPECT_EQ(first.exit_code(), 0);
    EXPECT_EQ(test_support::file_bytes(record_file), record_bytes);
}

TEST_F(WindowLockTest, ProgramsOnTwoDirectoriesOpenTheirWindowsSideBySide) {
    QTemporaryDir other_dir;
    Kgfill first(dir_.path());
    Kgfill second(other_dir.path());
    const std::optional<XWindow> first_window = window_of(first.pid(), main_caption);
    const std::optional<XWindow> second_window = window_of(second.pid(), main_caption);
    ASSERT_TRUE(first_window);
    ASSERT_TRUE(second_window);
    for (auto [program, window] : {std::pair{&first, *first_window}, {&second, *second_window}}) {
        display_.ask_to_close(window.id);
        EXPECT_EQ(program->exit_code(), 0);
    }
}

TEST_F(WindowLockTest, AProgramThatNoLongerRunsLeavesTheDirectoryToTheNextStart) {
    {
        Kgfill crashed(dir_.path());
        ASSERT_TRUE(window_of(crashed.pid(), main_caption));
        crashed.kill();
    }
    Kgfill next(dir_.path());
    const std::optional<XWindow> window = window_of(next.pid(), main_caption);
    ASSERT_TRUE(window) << "the lock of the killed program was kept";
    display_.ask_to_close(window->id);
    EXPECT_EQ(next.exit_code(), 0);
}

}  // namespace
}  // namespace inspection
