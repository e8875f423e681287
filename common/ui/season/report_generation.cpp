#include "common/ui/season/report_generation.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include "common/analysis/comparison_table.h"
#include "common/bureau/summary_years.h"
#include "common/files/atomic_copy.h"
#include "common/inspection_report/inspection_report.h"
#include "common/inspection_report/page_canvas.h"
#include "common/ui/season/season_work.h"

namespace inspection::ui {
namespace {

const QString title = QStringLiteral("生成报告");

// Whether to compare, asked with the archive named; nothing when the user cancels.
std::optional<bool> ask_for_comparison(SeasonWork& work, int year, std::optional<int> earlier) {
    const QString text = QStringLiteral("生成%1年的年检报告（PDF）。").arg(year);
    const QString option =
        earlier ? QStringLiteral("附上与%1的对比（%2）")
                      .arg(analysis::year_text(*earlier),
                           QDir::toNativeSeparators(*work.layout().year_archive(*earlier)))
                : QStringLiteral("附上与上一年的对比（历年数据中没有%1以前的存档）")
                      .arg(analysis::year_text(year));
    return work.dialogs().confirm_with_option(title, text, option, earlier.has_value());
}

// The report's bytes, or the reason there are none, in a sentence.
struct MadeReport {
    QByteArray pdf;
    QString error;
};

MadeReport make_report(SeasonWork& work, int year, std::optional<int> earlier) {
    RecordEngine engine;
    const bureau::SummaryYearsRead read =
        bureau::read_summary_years(engine, work.layout(), work.program(), earlier);
    if (!read.years) return {.pdf = {}, .error = read.error};
    return {.pdf = inspection_report::inspection_report_pdf(
                {.now = read.years->now,
                 .year = year,
                 .date = work.clock().today(),
                 .earlier = read.years->earlier ? &*read.years->earlier : nullptr,
                 .earlier_year = earlier.value_or(0),
                 .creator = QCoreApplication::applicationName()}),
            .error = {}};
}

}  // namespace

std::optional<int> comparison_year(const ProgramLayout& layout, int this_year) {
    std::optional<int> earlier;
    for (const int year : layout.archive_years()) {
        if (year < this_year) earlier = year;
    }
    return earlier;
}

void generate_report(SeasonWork& work) {
    Dialogs& dialogs = work.dialogs();
    const int year = work.clock().today().year();
    const std::optional<int> earlier = comparison_year(work.layout(), year);
    const std::optional<bool> compare = ask_for_comparison(work, year, earlier);
    if (!compare) return;
    if (*compare && !earlier) {
        dialogs.tell(QStringLiteral("历年数据中没有%1以前的存档，无法对比，报告没有写出。")
                         .arg(analysis::year_text(year)));
        return;
    }
    const std::optional<QString> path = dialogs.save_file(
        title, work.layout().in_data_dir(QStringLiteral("%1年年检报告.pdf").arg(year)),
        {QStringLiteral("PDF 文件|*.pdf")});
    if (!path) return;
    if (!path->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        dialogs.tell(QStringLiteral("报告文件须以 .pdf 结尾，报告没有写出：%1")
                         .arg(QDir::toNativeSeparators(*path)));
        return;
    }
    if (!inspection_report::page_font_available()) {
        dialogs.tell(inspection_report::page_font_missing_text());
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const MadeReport report = make_report(work, year, *compare ? earlier : std::nullopt);
    const bool written = !report.pdf.isEmpty() && write_file_atomically(*path, report.pdf);
    QGuiApplication::restoreOverrideCursor();
    if (!report.error.isEmpty()) {
        dialogs.tell(report.error + QStringLiteral("，报告没有写出。"));
        return;
    }
    if (!written) {
        dialogs.tell(QStringLiteral("报告文件无法写入：%1").arg(QDir::toNativeSeparators(*path)));
        return;
    }
    if (dialogs.message(QStringLiteral("报告已生成。是否现在打开？"), QString(), Buttons::yes_no) ==
            Answer::yes &&
        !dialogs.open_with_desktop(*path)) {
        dialogs.tell(QStringLiteral("没有找到能打开 PDF 文件的程序。报告在：%1")
                         .arg(QDir::toNativeSeparators(*path)));
    }
}

}  // namespace inspection::ui
