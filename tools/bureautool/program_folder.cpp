/*
 * Chooses the program directory when none was given: first the current directory, then the
 * per-user folders, where exactly one must be in use. Failures are told here and returned as an
 * exit code, so the caller must test which alternative the variant holds and need not explain
 * further.
 */
#include "tools/bureautool/program_folder.h"

#include <QDir>
#include <QFileInfo>

#include "common/files/build_tree.h"
#include "common/files/program_dir.h"
#include "common/record/per_user_folders.h"
#include "common/record/program_home.h"
#include "common/record/program_layout.h"
#include "tools/bureautool/command_line.h"

namespace inspection::bureautool {
namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString listed(const QStringList& folders) {
    QStringList names;
    for (const QString& folder : folders) names.append(shown(folder));
    return names.join(QStringLiteral("、"));
}

}  // namespace

std::variant<QString, ExitCode> default_program_dir() {
    const QString current = QDir::currentPath();
    // In a build tree the current directory is taken even without a record file. Elsewhere the
    // file must be there, and a folder of that name does not count.
    if (in_build_tree(program_dir()) ||
        QFileInfo(path_in(current, base_record_file_name.toString())).isFile()) {
        return current;
    }
    const PerUserFolders folders = find_per_user_folders(
        {QStringLiteral("kgsummary"), QStringLiteral("pssummary")}, user_home());
    if (folders.in_use.size() == 1) {
        const QString& dir = folders.in_use.front();
        tell(QStringLiteral("在程序目录 %1 上工作（没有给出 --dir，当前目录中没有 %2，主文件夹中"
                            "只有这个程序目录有）")
                 .arg(shown(dir), base_record_file_name));
        return dir;
    }
    // With none in use nothing can be done; the message lists the folders that were searched.
    if (folders.in_use.isEmpty()) {
        tell(QStringLiteral("没有给出 --dir，当前目录 %1 和程序目录 %2 中都没有 %3。请先启动 "
                            "kgsummary 或 pssummary，或用 --dir 指明程序目录。")
                 .arg(shown(current), listed(folders.searched), base_record_file_name));
        return ExitCode::nothing;
    }
    // Only several folders in use remain here. Guessing could change the wrong summary, so the
    // user has to choose.
    tell(QStringLiteral("没有给出 --dir，不知道用哪个程序目录：%1 中都有 %2。请用 --dir 指明其中"
                        "一个，例如 bureautool --dir %3 后面跟命令。")
             .arg(listed(folders.in_use), base_record_file_name, shown(folders.in_use.front())));
    return ExitCode::usage;
}

}  // namespace inspection::bureautool
