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
        choose_program_home(arguments, files.program, program_dir(), QDir::homePath());
    QString error = home.error;
    if (error.isEmpty() && home.lay_out) error = lay_out_program_dir(home.dir, files);
    if (error.isEmpty()) return home.dir;
    // Started from a terminal the message is seen there too; from the menu, in the box.
    std::fprintf(stderr, "%s: %s\n", qPrintable(files.program), error.toLocal8Bit().constData());
    dialogs.message(error, QStringLiteral("程序目录"), Buttons::ok);
    return std::nullopt;
}

}  // namespace inspection::ui
