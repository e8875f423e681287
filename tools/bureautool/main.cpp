#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>

#include "common/console/command_arguments.h"
#include "common/console/option_value.h"
#include "common/console/regular_expressions.h"
#include "common/console/standard_streams.h"
#include "common/console/version_line.h"
#include "tools/bureautool/check_command.h"
#include "tools/bureautool/command_help.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/compare_command.h"
#include "tools/bureautool/history_command.h"
#include "tools/bureautool/intake_command.h"
#include "tools/bureautool/program_folder.h"
#include "tools/bureautool/report_command.h"

namespace inspection::bureautool {
namespace {

// The help's parts that belong to the tool, not to one command: what it is, the 选项 heading with
// the tool's --dir, and its -h and --version.
const char tool_intro[] = R"(
教育局工作人员的命令行工具：在 kgsummary 或 pssummary 的程序目录上，按窗口的规则做窗口的工作。

命令：
)";

const char options_head[] = R"(
选项：
  --dir 程序目录      kgsummary 或 pssummary 的程序目录。记录的种类由其 基础库.edb 的字段数
                      决定（50：幼儿园，20：学前班），密码取自其 设置.ini，与程序相同。
                      不给出时用当前目录；当前目录中没有 基础库.edb 时，安装的 bureautool 用
                      主文件夹（Windows 上是 %USERPROFILE%）中 青岚年检/kgsummary 和
                      青岚年检/pssummary 里唯一有 基础库.edb 的那个，并在标准错误上说明。两个都
                      有时什么也不做，退出码 1；都没有时退出码 2。
)";

const char help_and_version[] = R"(  -h, --help          显示本帮助。
  --version           显示版本。
)";

// A command by its name, with its options and arguments after the name.
struct Command {
    QLatin1StringView name;
    ExitCode (*run)(const QString& program_dir, const QStringList& arguments);
    const CommandHelp& help;
    bool draws_pages = false;  // needs the graphics platform's fonts
};

// In the order the help lists them.
const Command commands[] = {
    {QLatin1StringView("intake"), intake_command, intake_help},
    {QLatin1StringView("check"), check_command, check_help},
    {QLatin1StringView("compare"), compare_command, compare_help},
    {QLatin1StringView("report"), report_command, report_help, true},
    {QLatin1StringView("history"), history_command, history_help},
};

// The help: the usage of every command, what the tool is, each command's entry, the tool's and
// each command's options, the commands' notes and their exit codes.
QByteArray help_text() {
    QByteArray usage;
    QByteArray entries;
    QByteArray options;
    QByteArray notes;
    QByteArray exit_codes;
    for (const Command& command : commands) {
        usage += (usage.isEmpty() ? "用法：" : "      ") + QByteArray(command.help.usage) + '\n';
        entries += command.help.entry;
        options += command.help.options;
        notes += command.help.notes;
        exit_codes += command.help.exit_codes;
    }
    return usage + tool_intro + entries + options_head + options + help_and_version + notes +
           exit_codes;
}

const Command* find_command(const QString& name) {
    for (const Command& command : commands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// The command line split at the command's name: the tool's own options (anywhere before "--"),
// the name, and the command's arguments in their order.
struct CommandLine {
    std::optional<QString> program_dir;  // --dir's
    bool help = false;
    bool version = false;
    QString error;  // a usage error
    std::optional<QString> name;
    QStringList rest;
};

CommandLine split_command_line(const QStringList& arguments) {
    CommandLine line;
    bool options_end = false;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        const bool option =
            !options_end && argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
        if (option && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
            line.help = true;
            return line;
        }
        if (option && argument == QLatin1String("--version")) {
            line.version = true;
            return line;
        }
        if (option && argument.startsWith(QLatin1String("--dir"))) {
            const std::optional<QString> dir = option_value(arguments, at, QStringLiteral("--dir"));
            if (!dir) {
                line.error = QStringLiteral("--dir 后面要跟程序目录");
                return line;
            }
            line.program_dir = *dir;
            continue;
        }
        if (argument == QLatin1String("--")) options_end = true;
        if (!line.name && !option && argument != QLatin1String("--")) {
            line.name = argument;
            continue;
        }
        line.rest.append(argument);
    }
    return line;
}

ExitCode run(const CommandLine& line) {
    if (line.help) {
        write_stdout(help_text());
        return ExitCode::ok;
    }
    if (line.version) {
        write_stdout(version_line(QStringLiteral("bureautool")));
        return ExitCode::ok;
    }
    if (!line.error.isEmpty()) return usage_error(line.error);
    if (!line.name) return usage_error(QStringLiteral("缺少命令"));
    const Command* command = find_command(*line.name);
    if (!command) return usage_error(QStringLiteral("未知的命令 %1").arg(*line.name));
    if (line.program_dir) return command->run(*line.program_dir, line.rest);
    const std::variant<QString, ExitCode> dir = default_program_dir();
    if (const ExitCode* refused = std::get_if<ExitCode>(&dir)) return *refused;
    return command->run(std::get<QString>(dir), line.rest);
}

// The report draws its pages with the fonts of the graphics platform, offscreen: the tool shows no
// window and must run without a display, in a batch job as on a terminal. Qt's warning that such a
// job has no session runtime folder concerns windows only and is left unsaid.
std::unique_ptr<QCoreApplication> drawing_application(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && message.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
            qt_message_output(type, context, message);
        });
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return application;
}

}  // namespace
}  // namespace inspection::bureautool

int main(int argc, char** argv) {
    using namespace inspection::bureautool;
    inspection::choose_regular_expression_engine();
    // A path given need not be UTF-8: its exact bytes are kept (see native_path.h).
    const CommandLine line = split_command_line(inspection::command_arguments(argc, argv));
    const Command* command = line.name ? find_command(*line.name) : nullptr;
    const std::unique_ptr<QCoreApplication> application =
        command && command->draws_pages ? drawing_application(argc, argv)
                                        : std::make_unique<QCoreApplication>(argc, argv);
    return static_cast<int>(run(line));
}
