/*
 * Runs the report command from its arguments to a finished PDF. The arguments are checked first,
 * then the destination and the font, and the summary is read after that, so a run that cannot
 * succeed stops before the longer work. The PDF is built whole in memory and then written in one
 * atomic step. Wrong arguments end in a usage error, later failures in a message and the exit code
 * for nothing done.
 */
#include "tools/bureautool/report_command.h"

#include <QDate>

#include "common/console/standard_streams.h"
#include "common/files/atomic_copy.h"
#include "common/inspection_report/inspection_report.h"
#include "common/inspection_report/page_canvas.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/output_path.h"
#include "tools/bureautool/program_summary.h"

namespace inspection::bureautool {

const CommandHelp report_help = {
    .usage = "bureautool [--dir 程序目录] report [--compare 年份] 报告.pdf",
    .entry =
        R"(  report 报告.pdf     为领导写一份 A4 的 PDF 报告：标题（市、种类、年份）、日期、汇总中的记录数及
                      合格、基本合格、不合格、未年检各多少，各区县一览表（记录数、幼儿数、班数、
                      教职工数、专任教师数、年检结果），各区县幼儿数柱状图，各区县年检结果堆积
                      柱状图。报告中的文字可以选择和搜索，中文字体嵌入文件。
)",
    .options =
        R"(  --compare 年份      （report）再加一页：各区县与该年存档相比的增减。
)",
    .notes = "",
    .exit_codes = "",  // told with compare's, which are the same
};

ExitCode report_command(const QString& program_dir, const QStringList& arguments) {
    const CommandArguments parsed = parse_command_arguments(
        arguments,
        {.flags = {}, .valued = {{QStringLiteral("--compare"), QStringLiteral("年份")}}});
    if (!parsed.error.isEmpty()) return usage_error(parsed.error);
    if (parsed.positional.size() != 1) {
        return usage_error(QStringLiteral("report 需要一个报告文件（.pdf），也只要一个"));
    }
    const QString out = parsed.positional.front();
    if (!out.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        return usage_error(QStringLiteral("报告文件须以 .pdf 结尾：%1").arg(out));
    }
    std::optional<int> year;
    // Without the option year stays empty, and no archive is asked for; a value that is not a year
    // ends the command instead of being ignored.
    if (const std::optional<QString> given = parsed.value(QStringLiteral("--compare"))) {
        year = year_argument(*given);
        if (!year) return usage_error(QStringLiteral("年份须是四位数字：%1").arg(*given));
    }
    if (!output_writable(out)) {
        tell(QStringLiteral("报告文件无法写入：%1").arg(out));
        return ExitCode::nothing;
    }
    if (!inspection_report::page_font_available()) {
        tell(inspection_report::page_font_missing_text());
        return ExitCode::nothing;
    }

    const std::optional<bureau::SummaryYears> years = read_summary_years(program_dir, year);
    if (!years) return ExitCode::nothing;
    // earlier points into years, which therefore has to outlive this call. It is null when there
    // is nothing to compare with, and the 0 in earlier_year then stands for no year.
    const QByteArray pdf = inspection_report::inspection_report_pdf(
        {.now = years->now,
         .year = QDate::currentDate().year(),
         .date = QDate::currentDate(),
         .earlier = years->earlier ? &*years->earlier : nullptr,
         .earlier_year = year.value_or(0),
         .creator = QStringLiteral("bureautool")});
    // The early probe does not replace this check, since the folder or disk can change while the
    // report is made. An empty PDF counts as a failure too and never reaches the file.
    if (pdf.isEmpty() || !write_file_atomically(out, pdf)) {
        tell(QStringLiteral("报告文件无法写入：%1").arg(out));
        return ExitCode::nothing;
    }
    QString console;
    // A summary without records is no failure: the report is still written, and the console says
    // so ahead of its path.
    if (years->now.records(0) == 0) {
        console += QStringLiteral("汇总数据文件中没有记录，报告说明了这一点。\n");
    }
    console += QStringLiteral("报告：%1\n").arg(out);
    write_stdout(console.toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::bureautool
