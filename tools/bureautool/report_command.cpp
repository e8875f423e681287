#include "tools/bureautool/report_command.h"

#include <QDate>

#include "common/console/standard_streams.h"
#include "common/files/atomic_copy.h"
#include "tools/bureautool/command_line.h"
#include "tools/bureautool/leadership_report.h"
#include "tools/bureautool/program_summary.h"
#include "tools/bureautool/report_canvas.h"
#include "tools/bureautool/report_table.h"

namespace inspection::bureautool {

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
    if (const std::optional<QString> given = parsed.value(QStringLiteral("--compare"))) {
        year = year_argument(*given);
        if (!year) return usage_error(QStringLiteral("年份须是四位数字：%1").arg(*given));
    }
    if (!report_writable(out)) {
        tell(QStringLiteral("报告文件无法写入：%1").arg(out));
        return ExitCode::nothing;
    }
    if (!report_font_available()) {
        tell(QStringLiteral("找不到中文字体（文泉驿正黑或思源黑体），报告没有写出。"));
        return ExitCode::nothing;
    }

    const std::optional<SummaryYears> years = read_summary_years(program_dir, year);
    if (!years) return ExitCode::nothing;
    const QByteArray pdf =
        leadership_report_pdf({.now = years->now,
                               .year = QDate::currentDate().year(),
                               .date = QDate::currentDate(),
                               .earlier = years->earlier ? &*years->earlier : nullptr,
                               .earlier_year = year.value_or(0)});
    if (pdf.isEmpty() || !write_file_atomically(out, pdf)) {
        tell(QStringLiteral("报告文件无法写入：%1").arg(out));
        return ExitCode::nothing;
    }
    QString console;
    if (years->now.records(0) == 0) {
        console += QStringLiteral("汇总数据文件中没有记录，报告说明了这一点。\n");
    }
    console += QStringLiteral("报告：%1\n").arg(out);
    write_stdout(console.toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::bureautool
