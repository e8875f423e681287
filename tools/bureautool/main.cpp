#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "common/console/option_value.h"
#include "common/console/standard_streams.h"
#include "tools/bureautool/intake_command.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {
namespace {

const char help_text[] =
    R"(用法：bureautool [--dir 程序目录] intake [--dry-run] [--roster 名册文件] [--report 报告文件] 路径...

教育局工作人员的命令行工具：在 kgsummary 或 pssummary 的程序目录上，按窗口的规则做窗口的工作。

命令：
  intake 路径...      一次导入一季的上报数据文件，并查出谁还没有上报。
                      路径是文件或文件夹；文件夹取其下各级子文件夹中所有 .edb 文件（不含隐藏的）。
                      全部文件按路径排序后依次导入，规则与窗口的“数据导入”相同：每个文件只读打开
                      并检查（密码、格式、完整性），逐条并入汇总数据文件 基础库.edb，每条记录单独
                      保存；汇总中已有同一编码（幼儿园）或同一名称（学前班）的记录算作重复，不再导入；
                      学前班只导入路径中含有今年年份的文件。程序目录自己的 基础库.edb 和 统计库.edb
                      不会被当作上报文件导入。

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
  -h, --help          显示本帮助。

结果：
  已导入（试运行时为“将导入”）  重复  拒绝（原因即窗口给出的原因）  年份不符  未上报  新增
  学前班没有编码，编码一栏为空。

没有 --report 时，屏幕上显示各结果的数目、各区县的已上报数和名册数，以及未上报名单。
被拒绝的文件随时在标准错误上说明原因。标准错误是终端时，显示一行进度（已处理文件数、
已导入记录数、剩余时间）。

中断（Ctrl-C）：当前这条记录保存完就停下。已导入的记录都是完整的，再次运行同一命令时
它们成为“重复”，其余的照常导入。

退出码：
  0  所有文件都已读入（导入或重复）。
  1  用法错误：未知的命令或选项，缺少参数，报告文件的结尾既不是 .csv 也不是 .xls。
  2  什么也没做：汇总数据文件不存在、密码不对或已损坏；名册无法打开；路径不存在，或文件夹中
     没有 .edb 文件；报告文件无法写入（在导入之前就已查出）。
  3  有文件被拒绝或年份不符；其余文件已经导入。
  4  中途停止：被中断，或汇总数据文件无法写入；已导入的记录都是完整的，再次运行同一命令即可
     完成。导入完成后报告文件无法写入时也是 4。
)";

ExitCode usage_error(const QString& message) {
    write_stderr(QStringLiteral("bureautool: %1（见 bureautool --help）\n").arg(message).toUtf8());
    return ExitCode::usage;
}

ExitCode run(const QStringList& arguments) {
    IntakeRequest request;
    request.program_dir = QDir::currentPath();
    QStringList positional;
    bool options_end = false;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        if (options_end || !argument.startsWith(QLatin1Char('-')) ||
            argument == QLatin1String("-")) {
            positional.append(argument);
        } else if (argument == QLatin1String("--")) {
            options_end = true;
        } else if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            write_stdout(help_text);
            return ExitCode::ok;
        } else if (argument == QLatin1String("--dry-run")) {
            request.dry_run = true;
        } else if (argument.startsWith(QLatin1String("--dir"))) {
            const std::optional<QString> dir = option_value(arguments, at, QStringLiteral("--dir"));
            if (!dir) return usage_error(QStringLiteral("--dir 后面要跟程序目录"));
            request.program_dir = *dir;
        } else if (argument.startsWith(QLatin1String("--roster"))) {
            request.roster = option_value(arguments, at, QStringLiteral("--roster"));
            if (!request.roster) return usage_error(QStringLiteral("--roster 后面要跟名册文件"));
        } else if (argument.startsWith(QLatin1String("--report"))) {
            request.report = option_value(arguments, at, QStringLiteral("--report"));
            if (!request.report) return usage_error(QStringLiteral("--report 后面要跟报告文件"));
        } else {
            return usage_error(QStringLiteral("未知的选项 %1").arg(argument));
        }
    }
    if (positional.isEmpty()) return usage_error(QStringLiteral("缺少命令"));
    if (positional.front() != QLatin1String("intake")) {
        return usage_error(QStringLiteral("未知的命令 %1").arg(positional.front()));
    }
    request.paths = positional.mid(1);
    if (request.paths.isEmpty()) {
        return usage_error(QStringLiteral("intake 需要至少一个上报文件或文件夹"));
    }
    if (request.report && !report_format(*request.report)) {
        return usage_error(
            QStringLiteral("报告文件须以 .csv 或 .xls 结尾：%1").arg(*request.report));
    }
    return intake(request);
}

}  // namespace
}  // namespace inspection::bureautool

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return static_cast<int>(inspection::bureautool::run(QCoreApplication::arguments()));
}
