#include "common/ui/season/report_generation.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/analysis/comparison_table.h"
#include "common/bureau/summary_years.h"
#include "common/files/atomic_copy.h"
#include "common/inspection_report/inspection_report.h"
#include "common/inspection_report/page_canvas.h"
#include "common/ui/season/background_reading.h"
#include "common/ui/season/season_window_frame.h"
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

// What the user asked for: the year's report, compared with the archive of earlier or not, saved
// as path.
struct AskedReport {
    int year;
    std::optional<int> earlier;
    QString path;
};

// Reads the summary (and the archive) and draws the report, on a worker: it holds everything it
// uses by value.
MadeReport make_report(const ProgramLayout& layout, const bureau::BureauProgram& program,
                       const AskedReport& asked, QDate today, const QString& creator) {
    RecordEngine engine;
    const bureau::SummaryYearsRead read =
        bureau::read_summary_years(engine, layout, program, asked.earlier);
    if (!read.years) return {.pdf = {}, .error = read.error};
    return {.pdf = inspection_report::inspection_report_pdf(
                {.now = read.years->now,
                 .year = asked.year,
                 .date = today,
                 .earlier = read.years->earlier ? &*read.years->earlier : nullptr,
                 .earlier_year = asked.earlier.value_or(0),
                 .creator = creator}),
            .error = {}};
}

// Writes the report made where the user asked and tells how it went.
void save_report(Dialogs& dialogs, const QString& path, const MadeReport& report) {
    if (!report.error.isEmpty()) {
        dialogs.tell(report.error + QStringLiteral("，报告没有写出。"));
        return;
    }
    if (report.pdf.isEmpty() || !write_file_atomically(path, report.pdf)) {
        dialogs.tell(QStringLiteral("报告文件无法写入：%1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (dialogs.message(QStringLiteral("报告已生成。是否现在打开？"), QString(), Buttons::yes_no) ==
            Answer::yes &&
        !dialogs.open_with_desktop(path)) {
        dialogs.tell(QStringLiteral("没有找到能打开 PDF 文件的程序。报告在：%1")
                         .arg(QDir::toNativeSeparators(path)));
    }
}

// The window shown while the report is made on a worker: what is made, a busy bar and 停止,
// which, as closing the window, drops the report before anything is written.
class ReportProgress : public QWidget {
public:
    ReportProgress(SeasonWork& work, AskedReport asked) : QWidget(work.window()) {
        frame_season_window(*this, title);
        auto* layout = new QVBoxLayout(this);
        auto* what = new QLabel(QStringLiteral("正在生成%1年的年检报告…").arg(asked.year));
        what->setObjectName(QStringLiteral("状态"));
        layout->addWidget(what);
        auto* bar = new QProgressBar;
        bar->setObjectName(QStringLiteral("进度"));
        bar->setRange(0, 0);
        layout->addWidget(bar);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        connect(add_button(*buttons, QStringLiteral("停止")), &QPushButton::clicked, this,
                &QWidget::close);
        layout->addLayout(buttons);
        resize(360, sizeHint().height());
        making_.start(
            [directory = work.layout(), &program = work.program(), asked,
             today = work.clock().today(), creator = QCoreApplication::applicationName()](
                const StopFlag&) { return make_report(directory, program, asked, today, creator); },
            [&dialogs = work.dialogs(), this, path = asked.path](MadeReport report) {
                // The report arrived whole: the progress gives way to what is told of it.
                close();
                save_report(dialogs, path, report);
            });
    }

private:
    BackgroundReading<MadeReport> making_{this};
};

}  // namespace

std::optional<int> comparison_year(const ProgramLayout& layout, int this_year) {
    std::optional<int> earlier;
    for (const int year : layout.archive_years()) {
        // The last match wins, so the years must come in ascending order for this to be the latest
        // one: 2021, 2023, 2024 with this_year 2024 give 2023.
        if (year < this_year) earlier = year;
    }
    return earlier;
}

void generate_report(SeasonWork& work) {
    // One report at a time: the one being made is brought to the front.
    if (QWidget* making = work.open_window(title)) {
        work.show_window(making);
        return;
    }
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
    work.show_window(new ReportProgress(
        work, {.year = year, .earlier = *compare ? earlier : std::nullopt, .path = *path}));
}

}  // namespace inspection::ui
