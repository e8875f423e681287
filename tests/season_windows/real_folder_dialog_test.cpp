// 批量导入… with the real folder dialog on a display, as the officer uses it: the folder typed into
// the dialog, the preview, 开始导入 and 关闭; and the real dialogs' titles and first folders. Run
// under xvfb-run; a watchdog ends a dialog that waits for input that never comes, so the test
// fails instead of hanging.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "bureau_windows/programs.h"
#include "common/ui/qt_dialogs.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/record_files.h"
#include "support/widget_driver.h"

namespace inspection::bureau_windows {
namespace {

constexpr int patience_ms = 60000;

QFileDialog* shown_file_dialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// Ends a modal dialog that waited for input that never came, failing the test, once started.
class Watchdog {
public:
    Watchdog() {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog waited for input that never came";
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
    }
    void start() { timer_.start(patience_ms); }
    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// Types text in one key event, as an input method commits a phrase: QTest::keyClicks takes only
// Latin-1, the folder's name is Chinese, and typed key by key the dialog's completion would
// select the folders passed on the way.
void type_text(QWidget* box, const QString& text) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box, &key);
    }
}

TEST(RealFolderDialog, TheFolderTypedIntoTheDialogIsImported) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test_support::TemporaryProgramDir dir;
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.filePath(QStringLiteral("2021年上报"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(test_support::make_record_file(
            folder + QStringLiteral("/%1.edb").arg(n), dir.password(),
            {kgsummary::kindergarten(QStringLiteral("园%1").arg(n),
                                     QStringLiteral("37020000%1").arg(n))}));
    }
    ui::QtDialogs dialogs;
    test_support::FixedClock clock(QDate(2021, 6, 15));
    const std::unique_ptr<QMainWindow> window =
        kgsummary_program.make_window(dir.path(), dialogs, clock);
    dialogs.set_parent(window.get());
    test_support::show_and_activate(*window);

    // The dialog is modal: a timer finds it, types the folder and presses Return.
    bool typed = false;
    QTimer typist;
    typist.setInterval(50);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        QFileDialog* dialog = shown_file_dialog();
        if (!dialog || typed) return;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return;
        typed = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选择上报文件所在的文件夹"));
        name->setFocus();
        type_text(name, folder);
        QTest::keyClick(name, Qt::Key_Return);
    });
    Watchdog watchdog;
    typist.start();
    watchdog.start();
    test_support::WidgetDriver(*window).trigger_menu_item(QStringLiteral("批量导入…"));
    typist.stop();
    ASSERT_TRUE(typed);

    QWidget* batch = window->findChild<QWidget*>(QStringLiteral("批量导入"));
    ASSERT_TRUE(batch);
    auto& start = test_support::control<QPushButton>(*batch, QStringLiteral("开始导入"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start.isEnabled(); }, patience_ms));
    QTest::mouseClick(&start, Qt::LeftButton);
    auto& close = test_support::control<QPushButton>(*batch, QStringLiteral("关闭"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return close.isVisible(); }, patience_ms));
    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window->findChild<QWidget*>(QStringLiteral("批量导入")); }, patience_ms));
    watchdog.stop();

    const std::optional<std::vector<test_support::Record>> stored = test_support::read_records(
        dir.local_record_file(), dir.password(), kindergarten_field_count);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 3u);
}

// The roster's open-file dialog and the season's folder dialog as they show: each with its title,
// the folder dialog at the folder asked for; cancelled, each chooses nothing.
TEST(RealFolderDialog, TheDialogsShowTheirTitlesAndFirstFolders) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.filePath(QStringLiteral("2021年上报"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ui::QtDialogs dialogs;
    struct Case {
        const char* name;
        std::function<std::optional<QString>()> show;
        QString title;
        std::optional<QString> directory;
    };
    const std::vector<Case> cases = {
        {"the roster",
         [&] {
             return dialogs.open_titled_file(QStringLiteral("选择名册"),
                                             QStringLiteral("数据库文件|*.edb"));
         },
         QStringLiteral("选择名册"), std::nullopt},
        {"the season's folder",
         [&] { return dialogs.choose_folder(QStringLiteral("选择上报文件所在的文件夹"), folder); },
         QStringLiteral("选择上报文件所在的文件夹"), folder},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.name);
        std::optional<QString> title;
        QString directory;
        QTimer looker;
        looker.setInterval(50);
        QObject::connect(&looker, &QTimer::timeout, [&] {
            QFileDialog* dialog = shown_file_dialog();
            if (!dialog || title) return;
            title = dialog->windowTitle();
            directory = dialog->directory().absolutePath();
            dialog->reject();
        });
        Watchdog watchdog;
        looker.start();
        watchdog.start();
        EXPECT_EQ(given.show(), std::nullopt);
        watchdog.stop();
        EXPECT_EQ(title, given.title);
        if (given.directory) {
            EXPECT_EQ(directory, QDir(*given.directory).absolutePath());
        }
    }
}

}  // namespace
}  // namespace inspection::bureau_windows
