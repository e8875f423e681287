// 批量导入… in kgsummary's window against the intake alone: 600 one-record submissions into a
// summary of 10,000 or 65,000 kindergartens, last year's archive of as many as the roster, each
// submission with a key of its own to derive. The window reads the roster and the folder and runs
// the same intake on worker threads and shows every row as it comes; the goal is at most 1.1
// times the intake's own time and no stall of the window's event loop over 100 ms, measured by a
// timer ticking every 10 ms from the menu item on: up to the window read (open_stall_ms), up to
// the preview shown (preview_stall_ms) and while the import runs (longest_stall_ms).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <QFile>
#include <algorithm>
#include <map>
#include <memory>

#include "bench/stall_meter.h"
#include "bench/submission_season.h"
#include "common/bureau/bureau_program.h"
#include "common/intake/season_intake.h"
#include "common/record/program_layout.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"

namespace inspection {
namespace {

constexpr int submission_count = 600;
const bureau::BureauProgram& program = bureau::kindergarten_summary();

// The folder dialog answered with the season's folder; a message box fails the run.
class SeasonDialogs : public ui::Dialogs {
public:
    explicit SeasonDialogs(QString folder) : folder_(std::move(folder)) {}
    ui::Answer message(const QString& text, const QString&, ui::Buttons) override {
        told.append(text);
        return ui::Answer::ok;
    }
    std::optional<QString> open_file(const QString&) override { return std::nullopt; }
    std::optional<QString> choose_folder(const QString&, const QString&) override {
        return folder_;
    }
    QStringList told;

private:
    QString folder_;
};

QPushButton& button(QWidget& window, const char* text) {
    auto* found = window.findChild<QPushButton*>(QString::fromUtf8(text));
    if (!found) std::abort();
    return *found;
}

// The longest stalls of the window's event loop: from the menu item to the preview shown, and
// while the import runs.
struct Stalls {
    double open_ms = 0;
    double preview_ms = 0;
    double import_ms = 0;
};

// 批量导入… from the menu up to the preview, then 开始导入 timed to the end of the run; the
// stalls measured meanwhile.
double import_in_window(const bench::SubmissionSeason& season, Stalls& stalls) {
    SeasonDialogs dialogs(season.arrivals);
    ui::SystemClock clock;
    kgsummary::MainWindow main(season.layout.dir(), dialogs, clock);
    main.show();
    const QList<QAction*> actions = main.findChildren<QAction*>();
    const auto item = std::find_if(actions.begin(), actions.end(), [](QAction* action) {
        return action->text() == QStringLiteral("批量导入…");
    });
    if (item == actions.end()) std::abort();
    QWidget* window = nullptr;
    {
        const bench::StallMeter preview;
        QTimer::singleShot(0, *item, &QAction::trigger);
        const bool read = bench::wait_until([&] {
            window = main.findChild<QWidget*>(QStringLiteral("批量导入"));
            return window && !window->property("reading").toBool();
        });
        if (!read) std::abort();
        stalls.open_ms = std::max(stalls.open_ms, preview.longest_ms());
        if (!bench::wait_until([&] { return button(*window, "开始导入").isEnabled(); })) {
            std::abort();
        }
        stalls.preview_ms = std::max(stalls.preview_ms, preview.longest_ms());
    }
    QElapsedTimer timer;
    const bench::StallMeter import;
    timer.start();
    button(*window, "开始导入").click();
    if (!bench::wait_until([&] { return button(*window, "关闭").isVisible(); })) std::abort();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    stalls.import_ms = std::max(stalls.import_ms, import.longest_ms());
    if (!dialogs.told.isEmpty()) std::abort();
    button(*window, "关闭").click();
    return ms;
}

double intake_alone(const bench::SubmissionSeason& season) {
    RecordEngine engine;
    const intake::SeasonIntake intake{
        .layout = season.layout,
        .program = program,
        .found = intake::find_submission_files({season.arrivals}, season.layout),
        .dry_run = false,
        .roster = intake::read_roster(season.layout, program.kind, std::nullopt).roster,
        .year = QDate::currentDate().year(),
        .scratch_prefix = QStringLiteral("batch-import-bench")};
    QElapsedTimer timer;
    timer.start();
    const intake::SeasonIntakeOutcome outcome = intake::take_in_season(engine, intake, {});
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (outcome.end != intake::SeasonIntakeEnd::completed ||
        outcome.results.count(intake::result::imported) != submission_count) {
        std::abort();
    }
    return ms;
}

// The season of a summary of summary_size kindergartens, made once for the run; last year's
// archive is the summary as it was before the season.
const bench::SubmissionSeason& season_of(int summary_size) {
    static std::map<int, std::unique_ptr<bench::SubmissionSeason>> seasons;
    std::unique_ptr<bench::SubmissionSeason>& season = seasons[summary_size];
    if (!season) {
        season = std::make_unique<bench::SubmissionSeason>(summary_size, submission_count);
        const QString archive = season->layout.archive_dir() + QStringLiteral("/2020年汇总.edb");
        if (!QFile::copy(season->pristine, archive)) std::abort();
    }
    return *season;
}

// Each iteration imports the season both ways, from the same summary, the window timed.
void batch_import_window(benchmark::State& state) {
    const bench::SubmissionSeason& season = season_of(int(state.range(0)));
    double window_ms = 0;
    double alone_ms = 0;
    Stalls stalls;
    for (auto _ : state) {
        season.restore_summary();
        const double ms = import_in_window(season, stalls);
        window_ms += ms;
        state.SetIterationTime(ms / 1e3);
        season.restore_summary();
        alone_ms += intake_alone(season);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["window_ms"] = window_ms / runs;
    state.counters["intake_ms"] = alone_ms / runs;
    state.counters["ratio"] = window_ms / alone_ms;
    state.counters["longest_stall_ms"] = stalls.import_ms;
    state.counters["open_stall_ms"] = stalls.open_ms;
    state.counters["preview_stall_ms"] = stalls.preview_ms;
}
BENCHMARK(batch_import_window)
    ->Arg(10000)
    ->Arg(65000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
