/*
 * Decides where a program works and fills that directory in. The command line is read first; a
 * folder named there must pass the checks for existence, type and writing, and the per-user folder
 * is created and then passes the same checks. A refusal carries its message and an empty dir, so a
 * caller has to look at error before using dir. Laying out is a separate, later step for a result
 * with lay_out set, and it adds only what is absent.
 */
#include "common/record/program_home.h"

#include <QDir>
#include <QFileInfo>

#include "common/files/program_dir.h"
#include "common/files/writable_folder.h"
#include "common/record/program_layout.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"

namespace inspection {
namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

ProgramHome refused(const QString& message) {
    return {.dir = {}, .lay_out = false, .error = message};
}

ProgramHome named_dir(const QString& dir) {
    const QFileInfo info(dir);
    if (!info.exists()) {
        return refused(QStringLiteral("程序目录“%1”不存在。请先建立这个文件夹，或在 --dir "
                                      "后面给出一个已有的文件夹。")
                           .arg(shown(dir)));
    }
    if (!info.isDir()) {
        return refused(QStringLiteral("“%1”不是文件夹，不能用作程序目录。").arg(shown(dir)));
    }
    if (!is_writable_folder(info.absoluteFilePath())) {
        return refused(QStringLiteral("程序目录“%1”不能写入。请选择一个可以写入的文件夹，"
                                      "或请管理员给您写入它的权限。")
                           .arg(shown(dir)));
    }
    // The path is made absolute, so a folder given relative to the current directory stays the
    // same folder if that directory changes later.
    return {.dir = info.absoluteFilePath(), .lay_out = true, .error = {}};
}

ProgramHome per_user_dir(const QString& program, const QString& home) {
    const QString dir = per_user_folder(program, home);
    // An empty home is refused before mkpath can create anything. mkpath also succeeds when the
    // folder already exists, which is why named_dir still has to test that it can be written.
    if (home.isEmpty() || !QDir().mkpath(dir)) {
        return refused(QStringLiteral("不能在主文件夹“%1”中建立程序目录“%2”。请检查主文件夹是否"
                                      "存在、是否可以写入、磁盘是否已满。")
                           .arg(shown(home), shown(dir)));
    }
    return named_dir(dir);
}

}  // namespace

QString user_folder_name() { return QStringLiteral("青岚年检"); }

QString user_home() { return QDir::homePath(); }

QString per_user_folder(const QString& program, const QString& home) {
    return path_in(home, user_folder_name() + QLatin1Char('/') + program);
}

ProgramHome choose_program_home(const QStringList& arguments, const QString& program,
                                const QString& executable_dir, const QString& home) {
    const QString dir_option = QStringLiteral("--dir");
    bool per_user = false;
    // Starts at 1 because argument 0 is the program itself. --dir returns at once, while
    // --per-user is only remembered until the loop ends, so --dir wins in either order.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        // The named folder is the stronger choice: the per-user launchers pass --per-user
        // before the user's own options.
        if (argument == dir_option) {
            // The next argument is taken as the folder whatever it looks like: "--dir --per-user"
            // names a folder called "--per-user".
            if (at + 1 >= arguments.size() || arguments[at + 1].isEmpty()) {
                return refused(QStringLiteral("--dir 后面需要给出程序目录（一个文件夹）。"));
            }
            return named_dir(arguments[at + 1]);
        }
        if (argument.startsWith(dir_option + QLatin1Char('='))) {
            const QString dir = argument.mid(dir_option.size() + 1);
            if (dir.isEmpty()) {
                return refused(QStringLiteral("--dir 后面需要给出程序目录（一个文件夹）。"));
            }
            return named_dir(dir);
        }
        if (argument == QLatin1String("--per-user")) per_user = true;
    }
    if (per_user) return per_user_dir(program, home);
    return {.dir = executable_dir, .lay_out = false, .error = {}};
}

QString lay_out_program_dir(const QString& dir, const ProgramFiles& files) {
    const auto cannot_make = [&dir](const QString& name) {
        return QStringLiteral(
                   "不能在程序目录“%1”中建立“%2”。请检查文件夹是否可以写入、磁盘是否已满。")
            .arg(shown(dir), name);
    };
    for (const QStringView folder : {data_dir_name, archive_dir_name}) {
        const QString path = path_in(dir, folder.toString());
        // A plain file bearing the folder's name fails the isDir test and then mkdir, so it is
        // reported and left as it was.
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path)) return cannot_make(folder.toString());
    }
    const QString password = record_password(dir);
    for (const auto& [name, field_count] : files.record_files) {
        const QString path = path_in(dir, name);
        if (QFileInfo::exists(path)) continue;
        // The first failure ends the work; files made before it stay, and a later run skips them.
        if (!create_record_file(path, password, field_count)) return cannot_make(name);
    }
    return {};
}

}  // namespace inspection
