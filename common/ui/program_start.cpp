#include "common/ui/program_start.h"

#include <QDir>

#include <cstdio>

#include "common/files/program_dir.h"

namespace inspection::ui {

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
