/*
 * Decides from the arguments alone whether a windowed program starts or first answers with text
 * and an exit code. answer_command_line walks the arguments from left to right, and the first one
 * that calls for an answer settles it: "--help --bogus" gives the help, "--bogus --help" a usage
 * error. Folder options and Qt's own options are only stepped over here, since others read them
 * later.
 */
#include "common/console/program_command_line.h"

#include "common/console/version_line.h"

namespace inspection {
namespace {

// The help text lists this code as well, so the two must change together.
constexpr int usage_exit_code = 2;

QString help_text(const QString& program, const QString& title) {
    return QStringLiteral(
               "用法：%1 [--dir 程序目录 | --per-user]\n"
               "\n"
               "%2：青岚市教育局幼儿园与学前班年检系统的程序之一，打开一个窗口。\n"
               "两个选项都没有时，程序在它自己所在的文件夹中工作。\n"
               "\n"
               "选项：\n"
               "  --dir 程序目录  在这个文件夹中工作。它必须已经存在并且可以写入；启动时补建其中\n"
               "                  缺少的数据文件和文件夹，已有的一概不动。\n"
               "  --per-user      在主文件夹下的 青岚年检/%1 中工作，没有时建立。菜单中的程序和\n"
               "                  命令 %1 总是带上这个选项；两个选项都给出时以 --dir 为准。\n"
               "  -h, --help      显示本帮助后退出。\n"
               "  --version       显示版本后退出。\n"
               "\n"
               "退出码：\n"
               "  0  窗口已关闭。\n"
               "  1  程序目录不能使用，原因显示在消息框中和标准错误上。\n"
               "  2  用法错误：未知的选项或多余的参数。\n")
        .arg(program, title);
}

// Both texts are filled in by one call of arg, so a "%1" typed by the user inside message is not
// taken for a place to fill.
CommandLineAnswer usage_error(const QString& program, const QString& message) {
    return {.exit_code = usage_exit_code,
            .out = {},
            .err = QStringLiteral("%1：%2。用法见 %1 --help。\n").arg(program, message).toUtf8()};
}

// The options every Qt program takes, read by Qt itself once the application is made: a program
// started under Wine, which passes no QT_* variable on, is told its platform only so
// (-platform offscreen).
bool is_qt_option_with_value(const QString& argument) {
    static const QStringList options = {
        QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
        QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),    QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),      QStringLiteral("-session"),
        QStringLiteral("-display"),         QStringLiteral("-geometry"),
    };
    return options.contains(argument);
}

// These stand in one argument, so the one after them is still examined. "-style=fusion" belongs
// here, while "-style fusion" takes two arguments and is matched by the list above.
bool is_qt_flag(const QString& argument) {
    static const QStringList flags = {
        QStringLiteral("-reverse"), QStringLiteral("-nograb"),      QStringLiteral("-dograb"),
        QStringLiteral("-sync"),    QStringLiteral("-widgetcount"),
    };
    return flags.contains(argument) || argument.startsWith(QLatin1String("-style=")) ||
           argument.startsWith(QLatin1String("-stylesheet="));
}

}  // namespace

std::optional<CommandLineAnswer> answer_command_line(const QStringList& arguments,
                                                     const QString& program, const QString& title) {
    // Starts at 1 because the program's name comes first.
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            return CommandLineAnswer{
                .exit_code = 0, .out = help_text(program, title).toUtf8(), .err = {}};
        }
        if (argument == QLatin1String("--version")) {
            return CommandLineAnswer{.exit_code = 0, .out = version_line(program), .err = {}};
        }
        // A missing folder after --dir is told in the window's message box, as every other
        // folder that cannot be used.
        if (argument == QLatin1String("--dir")) {
            // Steps over the folder without looking at it: in "kgfill --dir --help" the "--help"
            // counts as the folder and the program starts. When nothing follows, at passes the end
            // and the loop stops.
            ++at;
            continue;
        }
        if (argument.startsWith(QLatin1String("--dir=")) ||
            argument == QLatin1String("--per-user") || is_qt_flag(argument)) {
            continue;
        }
        if (is_qt_option_with_value(argument)) {
            // Without this step the "offscreen" of "-platform offscreen" would be refused as a
            // superfluous argument.
            ++at;
            continue;
        }
        // Has to come after all known options, as they begin with a dash too.
        if (argument.startsWith(QLatin1Char('-'))) {
            return usage_error(program, QStringLiteral("未知的选项 %1").arg(argument));
        }
        return usage_error(program, QStringLiteral("多余的参数 %1").arg(argument));
    }
    return std::nullopt;
}

}  // namespace inspection
