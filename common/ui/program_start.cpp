#include "common/ui/program_start.h"

#include <QDir>
#include <QIcon>

#include <cstdio>

#include "common/console/command_arguments.h"
#include "common/console/program_command_line.h"
#include "common/console/standard_streams.h"
#include "common/files/program_dir.h"

namespace inspection::ui {

std::optional<int> answer_before_window(int argc, char* argv[], const QString& program,
                                        const QString& title) {
    const std::optional<CommandLineAnswer> answer =
        answer_command_line(command_arguments(argc, argv), program, title);
    if (!answer) return std::nullopt;
    write_stdout(answer->out);
    write_stderr(answer->err);
    return answer->exit_code;
}

void present_to_desktop(const QString& program) {
    const QString entry = QStringLiteral("qinglan-") + program;
    QCoreApplication::setApplicationName(entry);
    QGuiApplication::setDesktopFileName(entry);
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(entry, QIcon(QStringLiteral(":/icons/%1.svg").arg(program))));
}

std::optional<QString> prepare_program_dir(const QStringList& arguments, const ProgramFiles& files,
                                           Dialogs& dialogs) {
    const ProgramHome home =
        choose_program_home(arguments, files.program, program_dir(), user_home());
    QString error = home.error;
    if (error.isEmpty() && home.lay_out) error = lay_out_program_dir(home.dir, files);
    if (error.isEmpty()) return home.dir;
    // Started from a terminal the message is seen there too; from the menu, in the box.
    std::fprintf(stderr, "%s: %s\n", qPrintable(files.program), error.toLocal8Bit().constData());
    dialogs.message(error, QStringLiteral("程序目录"), Buttons::ok);
    return std::nullopt;
}

void refuse_second_window(const QString& program, const QString& title, const QString& dir,
                          Dialogs& dialogs) {
    const QString shown_dir = QDir::toNativeSeparators(dir);
    const QString text =
        ask_window_to_front(program, dir)
            ? QStringLiteral(
                  "%1已经在这个程序目录中打开：%2\n一个程序目录一次只能打开一个%1"
                  "窗口，已经打开的窗口显示在最前面。")
                  .arg(title, shown_dir)
            : QStringLiteral(
                  "这个程序目录正在被另一个%1程序使用：%2\n请先关闭它再打开。如果它"
                  "确实已经不在运行，请删除程序目录中的文件 %3 后再打开。")
                  .arg(title, shown_dir, window_lock_file_name(program));
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), text.toLocal8Bit().constData());
    dialogs.message(text, QStringLiteral("程序目录"), Buttons::ok);
}

}  // namespace inspection::ui
