#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <optional>

#include "common/console/option_value.h"
#include "common/console/standard_streams.h"
#include "common/console/version_line.h"
#include "common/files/native_path.h"
#include "tools/bureautool/check_command.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/compare_command.h"
#include "tools/bureautool/intake_command.h"
#include "tools/bureautool/report_command.h"

namespace inspection::bureautool {
namespace {

const char help_text[] =
    R"(用法：bureautool [--dir 程序目录] intake [--dry-run] [--roster 名册文件] [--report 报告文件] 路径...
      bureautool [--dir 程序目录] check [--report 报告文件]
      bureautool [--dir 程序目录] compare 年份 [--report 报告文件]
      bureautool [--dir 程序目录] report [--compare 年份] 报告.pdf

教育局工作人员的命令行工具：在 kgsummary 或 pssummary 的程序目录上，按窗口的规则做窗口的工作。

命令：
  intake 路径...      一次导入一季的上报数据文件，并查出谁还没有上报。
                      路径是文件或文件夹；文件夹取其下各级子文件夹（也经过链接）中所有 .edb 文件，
                      不含隐藏的；其他名字的文件不读。文件名不是 UTF-8 的（如 GBK）也照原样读取，
                      显示时把其中的字节写成 \xHH。全部文件按路径排序后依次导入，规则与窗口的
                      “数据导入”相同：每个文件只读打开并检查（密码、格式、完整性），逐条并入汇总
                      数据文件 基础库.edb，每条记录单独保存；汇总中已有同一编码（幼儿园）或同一名称
                      （学前班）的记录算作重复，不再导入；学前班只导入路径中含有今年年份的文件。
                      无法读取的文件夹和文件、断开或循环的链接、没有记录的数据文件，以及程序目录
                      自己的 基础库.edb、统计库.edb 和 历年数据、备份、数据 三个文件夹，都各占一行
                      “拒绝”并写明原因，不会被悄悄跳过，也不会被当作上报文件导入。
  check               按记录规则检查汇总中的每一条记录。幼儿园：填报程序离开输入框时做的各项
                      检查（面积、班级数、校车、各项收费的范围，“其中”各项不超过总数，在园幼儿
                      总数等于大中小班人数之和），教职工总数等于专任教师、保育员、园长和其他人员
                      之和，名称不为空，编码是 9 个字符（按 GBK 计字节，汉字计 2 个），区县是表单
                      所列的区县之一。学前班：女生数、具有教师资格证数、具有保育员资格证数不超过
                      各自的总数，名称不为空，区县是表单所列的区县之一。问题一栏是填报程序的提示，
                      程序没有提示的规则用一句话说明。什么也不写入数据文件。
  compare 年份        把汇总与 历年数据 中该年的存档相比：全市和各区县的统计数（与“导出统计”
                      算法相同，只在内存中计算，统计库.edb 不变），每个区县、每个统计项列出本年、
                      该年、增减和增减百分比（该年为 0 时百分比一栏为空）；然后列出按编码（学前班：
                      按名称）新增和减少的记录。存档的取法与窗口的年份命令相同：“年份年*.edb”中按
                      文件名排在第一个的。
  report 报告.pdf     为领导写一份 A4 的 PDF 报告：标题（市、种类、年份）、日期、汇总中的记录数及
                      合格、基本合格、不合格、未年检各多少，各区县一览表（记录数、幼儿数、班数、
                      教职工数、专任教师数、年检结果），各区县幼儿数柱状图，各区县年检结果堆积
                      柱状图。报告中的文字可以选择和搜索，中文字体嵌入文件。

选项：
  --dir 程序目录      kgsummary 或 pssummary 的程序目录（默认：当前目录）。记录的种类由其
                      基础库.edb 的字段数决定（50：幼儿园，20：学前班），密码取自其 设置.ini，
                      与程序相同。
  --dry-run           试运行：报告与正式导入完全相同，但什么也不写入，汇总数据文件原样不动。
  --roster 名册文件   应当上报者的名册，一个同种记录的数据文件。默认取 历年数据 中最近一年的存档
                      （年份 Y 最大的“Y年*.edb”，同一年有几个时按文件名取第一个，与窗口相同）。
                      导入之后，名册中有而汇总中没有的记为“未上报”，汇总中有而名册中没有的记为
                      “新增”。没有名册时不做这项检查。
  --report 报告文件   把每条记录和每个被拒绝的文件各写一行：文件,区县,名称,编码,结果,原因。
                      以 .csv 结尾写 CSV（UTF-8，带字节顺序标记，Excel 和 WPS 可直接打开），
                      以 .xls 结尾写 Excel 工作簿。报告要么完整写出，要么不写。
                      check 的报告：每处问题一行：序号,区县,名称,编码,字段,问题（序号是记录在
                      汇总中的位置，从 1 起）。
                      compare 的报告：CSV 的列为 区县,项目,名称,编码,本年,该年,增减,增减（%）；
                      Excel 工作簿用统计表的表头，每个统计项下并列本年、该年、增减和增减（%）。
  --compare 年份      （report）再加一页：各区县与该年存档相比的增减。
  -h, --help          显示本帮助。
  --version           显示版本。

结果：
  已导入（试运行时为“将导入”）  重复  拒绝（并写明原因）  年份不符  未上报  新增
  未处理（导入中途停止时没有处理到的文件，只在报告中）
  学前班没有编码，编码一栏为空。

没有 --report 时，屏幕上显示各结果的数目、各区县的已上报数和名册数，以及未上报名单。
被拒绝的文件随时在标准错误上说明原因。标准错误是终端时，显示一行进度（已处理文件数、
已导入记录数、剩余时间）。

中断（Ctrl-C）：当前这条记录保存完就停下。已导入的记录都是完整的，再次运行同一命令时
它们成为“重复”，其余的照常导入。给了 --report 时照样写出报告，没有处理到的文件记为
“未处理”。

intake 的退出码：
  0  遇到的所有文件都已读入（导入或重复），没有任何拒绝或年份不符。
  1  用法错误：未知的命令或选项，缺少参数，报告文件的结尾既不是 .csv 也不是 .xls。
  2  什么也没做：汇总数据文件不存在、密码不对或已损坏；名册无法打开；路径不存在，或文件夹中
     没有 .edb 文件；报告文件无法写入（在导入之前就已查出）。
  3  有文件或文件夹被拒绝（包括无法读取、断开的链接、没有记录）或年份不符；其余文件已经导入。
  4  中途停止：被中断，或汇总数据文件无法写入；已导入的记录都是完整的，再次运行同一命令即可
     完成。导入完成后报告文件无法写入时也是 4。

check 的退出码：
  0  没有发现问题（汇总中没有记录时也是 0）。
  1  用法错误：未知的选项或多余的参数，报告文件的结尾既不是 .csv 也不是 .xls。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；报告文件无法写入。
  4  发现了问题；报告或屏幕上列出了它们。

compare 和 report 的退出码：
  0  报告已写出（汇总中没有记录时，报告说明这一点）。
  1  用法错误：未知的选项，缺少年份或报告文件，年份不是四位数字，compare 的报告文件结尾不是
     .csv 或 .xls，report 的报告文件结尾不是 .pdf。
  2  什么也没写：汇总数据文件不存在、密码不对或已损坏；历年数据 中没有该年的存档，或存档无法
     打开；报告文件无法写入。任何数据文件都不会被改动。
)";

// A command by its name, with its options and arguments after the name.
struct Command {
    QLatin1StringView name;
    ExitCode (*run)(const QString& program_dir, const QStringList& arguments);
    bool draws_pages = false;  // needs the graphics platform's fonts
};

constexpr Command commands[] = {
    {QLatin1StringView("intake"), intake_command},
    {QLatin1StringView("check"), check_command},
    {QLatin1StringView("compare"), compare_command},
    {QLatin1StringView("report"), report_command, true},
};

const Command* find_command(const QString& name) {
    for (const Command& command : commands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// The command line split at the command's name: the tool's own options (anywhere before "--"),
// the name, and the command's arguments in their order.
struct CommandLine {
    QString program_dir = QDir::currentPath();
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
        write_stdout(help_text);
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
    return command->run(line.program_dir, line.rest);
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
    QStringList arguments;
    // A path given need not be UTF-8: its exact bytes are kept (see native_path.h).
    for (int n = 0; n < argc; ++n) arguments.append(inspection::path_from_native(argv[n]));
    const CommandLine line = split_command_line(arguments);
    const Command* command = line.name ? find_command(*line.name) : nullptr;
    const std::unique_ptr<QCoreApplication> application =
        command && command->draws_pages ? drawing_application(argc, argv)
                                        : std::make_unique<QCoreApplication>(argc, argv);
    return static_cast<int>(run(line));
}
