// Stalls of kgsummary's season windows in one officer's session over a summary of 10,000 and one
// of 65,000 kindergartens, last year's archive in 历年数据 (500 of its records other than this
// year's) and a folder of 40 submissions: for each action, the longest time the event loop could
// not run (the longest gap between the ticks of a 10 ms timer), from the action until it is done.
// Done means its window is shown, no season window has its property "reading" set, the global
// thread pool is idle, and what the action waits for shows; an action not done in 120 s fails.
// The actions run in a season's order, the windows staying open for the next:
//   总览, 数据检查, 数据检查 compared with last year, 年度对比 and 上报情况 opening; 生成报告… up
//   to its question whether to open the report; 批量导入… up to the end of its trial run; the
//   import's end, with 总览, 数据检查, 年度对比 and 上报情况 open, until each shows the new
//   summary; 设定年检结果… for every row of 总览; in 总览 a sort by name, a scroll to the end and
//   a filter typed; 年检记录 opening; the peak memory of the session with every window open.
// Goals: every stall under 100 ms at 65,000 records (goal_ms beside each stall_ms), the peak under
// 250 MB (goal_mib beside peak_mib). done_ms is how long the action took to be done; made_mib the
// process's peak so far when the season had been made, before the window. Making the season is
// not timed; the whole run takes about half a minute. Runs offscreen; one size alone, so that its
// peak is its own:
//   build/bench/season_stall_bench --benchmark_filter=/65000
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/process_usage.h"
#include "bench/record_filling.h"
#include "bench/stall_meter.h"
#include "bench/submission_season.h"
#include "bench/window_bench.h"
#include "common/bureau/bureau_program.h"
#include "common/ui/season/freed_memory.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"

namespace inspection {
namespace {

constexpr int submission_count = 40;
constexpr double stall_goal_ms = 100;
constexpr double peak_goal_mib = 250;
const bureau::BureauProgram& program = bureau::kindergarten_summary();

const QString overview = QStringLiteral("总览");
const QString data_check = QStringLiteral("数据检查");
const QString year_comparison = QStringLiteral("年度对比");
const QString report_status = QStringLiteral("上报情况");
const QString batch_import = QStringLiteral("批量导入");
const QString verdict_history = QStringLiteral("年检记录");

// The year of the archive that the comparisons and the roster take.
int last_year() { return QDate::currentDate().year() - 1; }

// Answers as an officer who goes through every dialog: the folder of submissions, the report's
// path with last year's comparison, 合格 today for the verdict, Yes to its confirmation, No to
// opening the report. The messages with only OK are kept: an action that shows one failed,
// unless it is the outcome the action waits for.
class SessionDialogs : public ui::Dialogs {
public:
    SessionDialogs(QString folder, QString report)
        : folder_(std::move(folder)), report_(std::move(report)) {}
    ui::Answer message(const QString& text, const QString&, ui::Buttons buttons) override {
        if (buttons == ui::Buttons::yes_no_default_no) return ui::Answer::yes;
        if (buttons == ui::Buttons::yes_no) {
            ++report_offers;
            return ui::Answer::no;
        }
        told.append(text);
        return ui::Answer::ok;
    }
    std::optional<QString> open_file(const QString&) override { return std::nullopt; }
    std::optional<QString> choose_folder(const QString&, const QString&) override {
        return folder_;
    }
    std::optional<QString> save_file(const QString&, const QString&, const QStringList&) override {
        return report_;
    }
    std::optional<bool> confirm_with_option(const QString&, const QString&, const QString&,
                                            bool) override {
        return true;
    }
    std::optional<ui::VerdictChoice> choose_verdict(const QString&, const QStringList&,
                                                    QDate date) override {
        return ui::VerdictChoice{.item = 0, .date = date};
    }
    bool open_with_desktop(const QString&) override { return false; }

    QStringList told;
    int report_offers = 0;

private:
    QString folder_;
    QString report_;
};

// One officer's session over a season of size kindergartens: the summary as the intake leaves
// it, last year's archive, the submissions, and kgsummary shown.
struct Session {
    explicit Session(int size)
        : size(size),
          season(size, submission_count,
                 [](int number) { return bench::checked_record(program, number); }),
          report(reports.filePath(QStringLiteral("报告.pdf"))),
          dialogs(season.arrivals, report),
          records(size) {
        season.restore_summary();
        const QString archive =
            season.layout.in_archive_dir(QStringLiteral("%1年汇总.edb").arg(last_year()));
        if (!bench::fill_record_file(season.layout, archive, 501, size, [](int number) {
                return bench::earlier_checked_record(program, number);
            })) {
            std::abort();
        }
        made_peak_kib = bench::peak_memory_kib();
        // What making the season freed is given back before kgsummary starts, as a session that
        // did not make its own season would not hold it.
        ui::release_freed_memory();
        window.emplace(season.layout.dir(), dialogs, clock);
        window->show();
        QApplication::processEvents();
    }

    // The season window of that name, when it is open.
    QWidget* season_window(const QString& name) const {
        return window->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    bool shown(const QString& name) const {
        const QWidget* found = season_window(name);
        return found && found->isVisible();
    }
    // A control of an open season window; the run stops without it.
    template <typename Control>
    Control& in_window(const QString& name, const QString& control) const {
        QWidget* found = season_window(name);
        auto* in = found ? found->findChild<Control*>(control) : nullptr;
        if (!in) std::abort();
        return *in;
    }
    QString text_of(const QString& name, const QString& label) const {
        return in_window<QLabel>(name, label).text();
    }

    const int size;
    bench::SubmissionSeason season;
    QTemporaryDir reports;
    const QString report;
    SessionDialogs dialogs;
    ui::SystemClock clock;
    std::optional<kgsummary::MainWindow> window;
    int records;             // in the summary as it is now
    long made_peak_kib = 0;  // of the process when the season was made, before the window
};

// The session of a size, made when the size's first action runs; the last one is let go before
// the application ends, so that its windows never outlive it.
Session& session_of(int size) {
    static std::unique_ptr<Session> current;
    if (current && current->size == size) return *current;
    if (!current) qAddPostRoutine([] { current.reset(); });
    current.reset();
    current = std::make_unique<Session>(size);
    return *current;
}

// No season window reads and no worker of the global pool runs.
bool settled(const Session& session) {
    if (QThreadPool::globalInstance()->activeThreadCount() != 0) return false;
    for (const QWidget* child :
         session.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->property("reading").toBool()) return false;
    }
    return true;
}

// Waits, untimed, for what an action needs; the run stops when it does not come.
void prepare_until(const Session& session, const std::function<bool()>& ready) {
    if (!bench::wait_until([&] { return ready() && settled(session); })) std::abort();
}

// Opens the season window of the menu item, untimed, when it is not open.
void ensure_open(Session& session, const QString& item) {
    if (session.shown(item)) return;
    bench::trigger(*session.window, item);
    prepare_until(session, [&] { return session.shown(item); });
}

// Closes the season window of that name, untimed, once no window reads.
void ensure_closed(Session& session, const QString& name) {
    prepare_until(session, [] { return true; });
    delete session.season_window(name);
    QApplication::processEvents();
}

// What an action does, in steps each run from the event loop as the officer's events are; when
// it is done; and the start of the one message with only OK it ends with, if it ends with one.
struct Action {
    std::vector<std::function<void()>> steps;
    std::function<bool()> done;
    QString outcome = {};
};

// Runs the steps from taken on, each from the event loop when the one before has ended.
void take_steps(QObject& context, const std::vector<std::function<void()>>& steps,
                std::size_t& taken) {
    if (taken == steps.size()) return;
    QTimer::singleShot(0, &context, [&context, &steps, &taken] {
        steps[taken]();
        ++taken;
        take_steps(context, steps, taken);
    });
}

// A message other than the action's outcome, or nothing.
std::optional<QString> failure(const Session& session, const Action& action) {
    for (const QString& text : session.dialogs.told) {
        if (action.outcome.isEmpty() || !text.startsWith(action.outcome)) return text;
    }
    return std::nullopt;
}

// The action prepare makes, its longest stall from its first step until it is done.
void measure(benchmark::State& state, Session& session, const std::function<Action()>& prepare) {
    double stall_ms = 0;
    double done_ms = 0;
    for (auto _ : state) {
        const Action action = prepare();
        session.dialogs.told.clear();
        QObject context;
        std::size_t taken = 0;
        QElapsedTimer timer;
        const bench::StallMeter meter;
        timer.start();
        take_steps(context, action.steps, taken);
        const bool finished = bench::wait_until([&] {
            return failure(session, action) ||
                   (taken == action.steps.size() && action.done() && settled(session));
        });
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        if (const std::optional<QString> told = failure(session, action)) {
            state.SkipWithError(told->toStdString().c_str());
            return;
        }
        if (!finished) {
            state.SkipWithError("not done within 120 s");
            return;
        }
        stall_ms = std::max(stall_ms, meter.longest_ms());
        done_ms = std::max(done_ms, ms);
    }
    state.counters["stall_ms"] = stall_ms;
    state.counters["goal_ms"] = stall_goal_ms;
    state.counters["done_ms"] = done_ms;
}

// The menu item, from a closed window to its window shown.
Action opening(Session& session, const QString& item) {
    ensure_closed(session, item);
    return {.steps = {[&session, item] { bench::trigger(*session.window, item); }},
            .done = [&session, item] { return session.shown(item); }};
}

// 数据检查 open, from 不比较 to last year's archive chosen in its 对比年份.
Action comparing_with_last_year(Session& session) {
    ensure_open(session, data_check);
    auto& years = session.in_window<QComboBox>(data_check, QStringLiteral("对比年份"));
    if (years.currentIndex() != 0) {
        years.setCurrentIndex(0);
        prepare_until(session, [] { return true; });
    }
    const int archived = years.findText(QStringLiteral("%1年").arg(last_year()));
    if (archived < 0) std::abort();
    const QString compared = QStringLiteral("与%1年的存档比较").arg(last_year());
    return {.steps = {[&years, archived] { years.setCurrentIndex(archived); }},
            .done = [&session, compared] {
                return session.text_of(data_check, QStringLiteral("状态")).contains(compared);
            }};
}

// 生成报告… through its dialogs, up to the question whether to open the report written.
Action generating_report(Session& session) {
    QFile::remove(session.report);
    session.dialogs.report_offers = 0;
    return {.steps = {[&session] { bench::trigger(*session.window, QStringLiteral("生成报告…")); }},
            .done = [&session] {
                return session.dialogs.report_offers > 0 && QFile::exists(session.report);
            }};
}

// The trial run of 批量导入 has ended: its import can start.
bool previewed(const Session& session) {
    return session.shown(batch_import) &&
           session.in_window<QPushButton>(batch_import, QStringLiteral("开始导入")).isEnabled();
}

// 批量导入… from the menu item to the end of its trial run.
Action previewing_import(Session& session) {
    ensure_closed(session, batch_import);
    return {.steps = {[&session] { bench::trigger(*session.window, QStringLiteral("批量导入…")); }},
            .done = [&session] { return previewed(session); }};
}

// Whether each of 总览, 数据检查, 年度对比 and 上报情况 shows a summary of records records; in
// 上报情况 the records reported and those added, both of the whole city.
bool lists_show(const Session& session, int records) {
    const QAbstractItemModel& city =
        *session.in_window<QTableView>(report_status, QStringLiteral("上报表")).model();
    return session.text_of(overview, QStringLiteral("状态"))
               .contains(QStringLiteral("共 %1 ").arg(records)) &&
           session.text_of(data_check, QStringLiteral("状态"))
               .contains(QStringLiteral("检查了 %1 条记录").arg(records)) &&
           session.text_of(year_comparison, QStringLiteral("说明"))
               .contains(QStringLiteral("本年：汇总数据文件，%1 条记录").arg(records)) &&
           city.index(0, 2).data().toInt() + city.index(0, 4).data().toInt() == records;
}

// 开始导入 after the trial run, with the four lists open, until the import has ended and each
// list shows the summary it wrote.
Action ending_import(Session& session) {
    for (const QString& item : {overview, data_check, year_comparison, report_status}) {
        ensure_open(session, item);
    }
    if (!previewed(session)) {
        ensure_closed(session, batch_import);
        bench::trigger(*session.window, QStringLiteral("批量导入…"));
        prepare_until(session, [&session] { return previewed(session); });
    }
    session.records += submission_count;
    return {.steps = {[&session] {
                session.in_window<QPushButton>(batch_import, QStringLiteral("开始导入")).click();
            }},
            .done = [&session] {
                return session.in_window<QPushButton>(batch_import, QStringLiteral("关闭"))
                           .isVisible() &&
                       lists_show(session, session.records);
            }};
}

QTableView& overview_table(const Session& session) {
    return session.in_window<QTableView>(overview, QStringLiteral("总览表"));
}

// 总览 open, its text filter empty: every record listed.
void open_whole_overview(Session& session) {
    ensure_open(session, overview);
    auto& filter = session.in_window<QLineEdit>(overview, QStringLiteral("筛选"));
    if (filter.text().isEmpty()) return;
    filter.clear();
    prepare_until(session, [&session] {
        return overview_table(session).model()->rowCount() == session.records;
    });
}

// 设定年检结果… for every row of 总览, selected all first, up to the outcome told.
Action setting_verdicts(Session& session) {
    open_whole_overview(session);
    QTableView& table = overview_table(session);
    auto& set = session.in_window<QPushButton>(overview, QStringLiteral("设定年检结果…"));
    return {.steps = {[&table] { table.selectAll(); }, [&set] { set.click(); }},
            .done = [&session] { return !session.dialogs.told.isEmpty(); },
            .outcome = QStringLiteral("已将 ")};
}

int column_named(const QTableView& table, const QString& name) {
    const QAbstractItemModel& model = *table.model();
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.headerData(column, Qt::Horizontal).toString() == name) return column;
    }
    std::abort();
}

// A click on the header 名称 of 总览: sorted by name (pinyin), ascending and descending in turn.
Action sorting_overview(Session& session) {
    ensure_open(session, overview);
    QTableView& table = overview_table(session);
    const int names = column_named(table, QStringLiteral("名称"));
    const QHeaderView& header = *table.horizontalHeader();
    const Qt::SortOrder order =
        header.sortIndicatorSection() == names && header.sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    return {.steps = {[&table, names, order] { table.sortByColumn(names, order); }},
            .done = [&header, names, order] {
                return header.sortIndicatorSection() == names &&
                       header.sortIndicatorOrder() == order;
            }};
}

// The scroll bar of 总览's whole list dragged to its end.
Action scrolling_overview(Session& session) {
    open_whole_overview(session);
    QScrollBar& bar = *overview_table(session).verticalScrollBar();
    bar.setValue(0);
    QApplication::processEvents();
    return {.steps = {[&bar] { bar.triggerAction(QAbstractSlider::SliderToMaximum); }},
            .done = [&bar] { return bar.maximum() > 0 && bar.value() == bar.maximum(); }};
}

// "第12" typed into 总览's 筛选 a key at a time, until the list shows the names with it.
Action filtering_overview(Session& session) {
    open_whole_overview(session);
    auto& filter = session.in_window<QLineEdit>(overview, QStringLiteral("筛选"));
    const QString typed = QStringLiteral("第12");
    std::vector<std::function<void()>> keys;
    for (const QChar key : typed) {
        keys.push_back([&filter, key] {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(&filter, &press);
        });
    }
    return {.steps = std::move(keys), .done = [&session, &filter, typed] {
                return filter.text() == typed &&
                       overview_table(session).model()->rowCount() < session.records;
            }};
}

// The peak memory of the process at the end of the session, every season window open.
void session_peak_memory(benchmark::State& state) {
    Session& session = session_of(int(state.range(0)));
    for (auto _ : state) {
        for (const QString& item :
             {overview, data_check, year_comparison, report_status, verdict_history}) {
            ensure_open(session, item);
        }
        if (!session.shown(batch_import)) {
            bench::trigger(*session.window, QStringLiteral("批量导入…"));
            prepare_until(session, [&session] { return previewed(session); });
        }
        state.SetIterationTime(0);
    }
    state.counters["peak_mib"] = static_cast<double>(bench::peak_memory_kib()) / 1024;
    state.counters["goal_mib"] = peak_goal_mib;
    state.counters["made_mib"] = static_cast<double>(session.made_peak_kib) / 1024;
}

using MakeAction = std::function<Action(Session&)>;

MakeAction opening_of(const QString& item) {
    return [item](Session& session) { return opening(session, item); };
}

// The session's actions in their order.
const std::vector<std::pair<const char*, MakeAction>>& session_actions() {
    static const std::vector<std::pair<const char*, MakeAction>> actions = {
        {"overview_opens", opening_of(overview)},
        {"data_check_opens", opening_of(data_check)},
        {"data_check_compares_last_year", comparing_with_last_year},
        {"year_comparison_opens", opening_of(year_comparison)},
        {"report_status_opens", opening_of(report_status)},
        {"report_generated", generating_report},
        {"batch_import_previewed", previewing_import},
        {"import_end_followed", ending_import},
        {"verdicts_for_all_rows", setting_verdicts},
        {"overview_sorted_by_name", sorting_overview},
        {"overview_scrolled_to_end", scrolling_overview},
        {"overview_filter_typed", filtering_overview},
        {"verdict_history_opens", opening_of(verdict_history)},
    };
    return actions;
}

// Each size's session, its actions one after another, then its peak memory: one session at a
// time, the smaller first, so that each peak is that of the sizes so far.
bool register_sessions() {
    for (const int size : {10000, 65000}) {
        for (const auto& [name, make] : session_actions()) {
            benchmark::RegisterBenchmark(name,
                                         [make = make](benchmark::State& state) {
                                             Session& session = session_of(int(state.range(0)));
                                             measure(state, session, [&] { return make(session); });
                                         })
                ->Arg(size)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark("session_peak_memory", session_peak_memory)
            ->Arg(size)
            ->Iterations(1)
            ->UseManualTime();
    }
    return true;
}

[[maybe_unused]] const bool registered = register_sessions();

}  // namespace
}  // namespace inspection
