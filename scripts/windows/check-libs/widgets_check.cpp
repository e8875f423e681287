// Shows a window with Chinese text and saves what it drew: the platform plugin, the styles and a
// font that holds Chinese must all be found for it to succeed.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // QApplication has already removed the options it handles itself, such as -platform, so a size
    // of 2 means the program name plus the image path.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: widgets_check IMAGE.png\n");
        return 2;
    }
    QLabel label(QStringLiteral("青岚年检 Qt %1").arg(QString::fromLatin1(qVersion())));
    label.setWindowTitle(QStringLiteral("幼儿园年检填报"));
    label.setMargin(24);
    label.show();

    // The checks below add to this count instead of returning, so one run can report a missing
    // style, a missing font and a failed save together; a nonzero count makes the exit status 1,
    // while 2 is kept for wrong usage.
    int failures = 0;
    const QStringList styles = QStyleFactory::keys();
    if (!styles.contains(QStringLiteral("windowsvista"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "no windowsvista style among %s\n", qPrintable(styles.join(u' ')));
        ++failures;
    }
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (chinese.isEmpty()) {
        std::fprintf(stderr, "no font holds Simplified Chinese\n");
        ++failures;
    }
    // The zero timer fires only once exec() runs the event loop, where quit() can end it. The
    // captured locals outlive the call because main stays in exec() until then.
    QTimer::singleShot(0, &app, [&] {
        if (!label.grab().save(arguments.at(1))) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(arguments.at(1)));
            ++failures;
        }
        // Reached after a failed save too; otherwise the program would wait until the window was
        // closed.
        app.quit();
    });
    app.exec();
    std::printf("platform %s, style %s, %lld Chinese font families: %s\n",
                qPrintable(QApplication::platformName()), qPrintable(app.style()->name()),
                static_cast<long long>(chinese.size()), failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
