// Takes the pictures of the menu 年检工作 for a bureau program's user guide:
//   season_screenshot kgsummary|pssummary FOLDER
// Lays out a program directory with a small season (a summary, last year's archive and a folder
// of submissions, one of them no record file), then runs each item of the menu as an officer
// does and saves <program>-batch-import-preview.png, <program>-batch-import-done.png,
// <program>-report-status.png, <program>-data-check.png (beside the record it jumped to),
// <program>-overview.png, <program>-verdict-history.png (after verdicts given for several at once
// in 总览) and <program>-year-comparison.png in FOLDER. Run it under Xvfb (xvfb-run -a).
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>

#include "common/console/regular_expressions.h"
#include "common/ui/chinese_locale.h"
#include "common/ui/qt_dialogs.h"
#include "common/ui/system_clock.h"
#include "kgsummary/main_window.h"
#include "pssummary/main_window.h"
#include "tools/season_screenshot/example_season.h"

namespace {

using namespace inspection;

// The real dialogs, but the folder dialog chooses the season's folder, the verdict dialog the
// verdict set, and every message box is answered as its default button would be, a question
// with yes while verdicts are given: the pictures show windows, not boxes.
class SeasonDialogs : public ui::QtDialogs {
public:
    explicit SeasonDialogs(QString folder) : folder_(std::move(folder)) {}
    ui::Answer message(const QString&, const QString&, ui::Buttons buttons) override {
        if (buttons == ui::Buttons::ok) return ui::Answer::ok;
        return verdict_ ? ui::Answer::yes : ui::Answer::no;
    }
    std::optional<QString> choose_folder(const QString&, const QString&) override {
        return folder_;
    }
    std::optional<ui::VerdictChoice> choose_verdict(const QString&, const QStringList&,
                                                    QDate today) override {
        if (!verdict_) return std::nullopt;
        return ui::VerdictChoice{*verdict_, today};
    }
    // The verdict item (from 0) the next verdicts are given; nothing ends the giving.
    void set_verdict(std::optional<int> item) { verdict_ = item; }

private:
    QString folder_;
    std::optional<int> verdict_;
};

// Lets the event loop run until done says so, for at most a minute.
bool wait_until(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60'000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Chooses the menu item, then lets the windows it opens read what they show on their workers.
void choose(QWidget& window, const QString& item) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == item) action->trigger();
    }
    QApplication::processEvents();
    wait_until([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* shown) {
            return shown->property("reading").toBool();
        });
    });
}

QWidget* season_window(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

QPushButton* button(QWidget* window, const QString& text) {
    for (QPushButton* found : window->findChildren<QPushButton*>()) {
        if (found->text() == text && found->isVisible()) return found;
    }
    return nullptr;
}

QString status_of(QWidget* window) {
    auto* status = window ? window->findChild<QLabel*>(QStringLiteral("状态")) : nullptr;
    return status ? status->text() : QString();
}

bool save(QWidget* window, const QString& path) {
    QApplication::processEvents();
    return window && window->grab().save(path);
}

// 设定年检结果… in 总览 for the rows at these places, with the verdict item (from 0).
void give_verdicts(QWidget* overview, SeasonDialogs& dialogs, std::initializer_list<int> rows,
                   int item) {
    auto* view = overview ? overview->findChild<QAbstractItemView*>() : nullptr;
    QPushButton* set = overview ? button(overview, QStringLiteral("设定年检结果…")) : nullptr;
    if (!view || !set) return;
    view->clearSelection();
    for (const int row : rows) {
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    dialogs.set_verdict(item);
    set->click();
    dialogs.set_verdict(std::nullopt);
    QApplication::processEvents();
}

// Two windows side by side in one picture, as the officer sees them.
bool save_side_by_side(QWidget* left, QWidget* right, const QString& path) {
    QApplication::processEvents();
    const QPixmap a = left->grab();
    const QPixmap b = right->grab();
    QPixmap both(a.width() + 12 + b.width(), std::max(a.height(), b.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, a);
    painter.drawPixmap(a.width() + 12, 0, b);
    painter.end();
    return both.save(path);
}

// The pictures of one program's menu, taken in turn, each told when it could not be.
class Pictures {
public:
    Pictures(QMainWindow& window, SeasonDialogs& dialogs, const QDir& out, const QString& program,
             QTextStream& err)
        : window_(window), dialogs_(dialogs), out_(out), program_(program), err_(err) {}

    QMainWindow& window() { return window_; }
    SeasonDialogs& dialogs() { return dialogs_; }
    bool all_taken() const { return taken_; }
    // <program>-<name>.png in the folder.
    QString path(const char* name) const {
        return out_.filePath(program_ + QLatin1Char('-') + QLatin1String(name) +
                             QStringLiteral(".png"));
    }
    // Notes a step of the pictures, done or not.
    void step(bool done, const char* what) {
        if (!done) err_ << "not done: " << what << "\n";
        taken_ &= done;
    }
    // Chooses the menu item and takes its window as it opens.
    void take_window(const QString& item, const char* name) {
        choose(window_, item);
        step(save(season_window(item), path(name)), name);
    }

private:
    QMainWindow& window_;
    SeasonDialogs& dialogs_;
    const QDir& out_;
    const QString& program_;
    QTextStream& err_;
    bool taken_ = true;
};

// 批量导入…: the trial, then the import done.
void take_batch_import(Pictures& pictures) {
    choose(pictures.window(), QStringLiteral("批量导入…"));
    QWidget* intake = nullptr;
    pictures.step(wait_until([&] {
                      intake = season_window(QStringLiteral("批量导入"));
                      return intake && button(intake, QStringLiteral("开始导入")) &&
                             button(intake, QStringLiteral("开始导入"))->isEnabled();
                  }),
                  "the preview");
    pictures.step(save(intake, pictures.path("batch-import-preview")), "batch-import-preview");
    if (!intake) return;
    button(intake, QStringLiteral("开始导入"))->click();
    pictures.step(
        wait_until([&] { return status_of(intake).startsWith(QStringLiteral("导入完成")); }),
        "the import");
    pictures.step(save(intake, pictures.path("batch-import-done")), "batch-import-done");
    intake->close();
}

// 数据检查 beside the main window showing the record its first finding jumped to.
void take_data_check(Pictures& pictures) {
    choose(pictures.window(), QStringLiteral("数据检查"));
    QWidget* check = season_window(QStringLiteral("数据检查"));
    auto* findings = check ? check->findChild<QAbstractItemView*>() : nullptr;
    if (findings && findings->model()->rowCount() > 0) {
        const QModelIndex first = findings->model()->index(0, 0);
        findings->setCurrentIndex(first);
        emit findings->activated(first);
    }
    pictures.step(
        check && save_side_by_side(check, &pictures.window(), pictures.path("data-check")),
        "data-check");
}

// 总览, then verdicts for several at once in it, then 年检记录 listing them.
void take_overview_and_history(Pictures& pictures) {
    pictures.take_window(QStringLiteral("总览"), "overview");
    QWidget* overview = season_window(QStringLiteral("总览"));
    give_verdicts(overview, pictures.dialogs(), {1, 2, 3}, 0);
    give_verdicts(overview, pictures.dialogs(), {2}, 1);
    pictures.take_window(QStringLiteral("年检记录"), "verdict-history");
}

}  // namespace

int main(int argc, char* argv[]) {
    inspection::choose_regular_expression_engine();
    QApplication app(argc, argv);
    ui::use_chinese_locale(app);
    QTextStream err(stderr);
    const QString program = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (program != QLatin1String("kgsummary") && program != QLatin1String("pssummary")) {
        err << "usage: season_screenshot kgsummary|pssummary FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const bool kindergartens = program == QLatin1String("kgsummary");
    QTemporaryDir dir;
    QTemporaryDir submissions;
    ui::SystemClock clock;
    if (!dir.isValid() || !submissions.isValid() ||
        !screenshots::lay_out_example_season(dir.path(), submissions.path(), kindergartens,
                                             clock.today().year())) {
        err << "cannot lay out the example season\n";
        return 1;
    }
    SeasonDialogs dialogs(submissions.path());
    std::unique_ptr<QMainWindow> window;
    if (kindergartens) {
        window = std::make_unique<kgsummary::MainWindow>(dir.path(), dialogs, clock);
    } else {
        window = std::make_unique<pssummary::MainWindow>(dir.path(), dialogs, clock);
    }
    dialogs.set_parent(window.get());
    window->show();

    Pictures pictures(*window, dialogs, out, program, err);
    take_batch_import(pictures);
    pictures.take_window(QStringLiteral("上报情况"), "report-status");
    take_data_check(pictures);
    take_overview_and_history(pictures);
    pictures.take_window(QStringLiteral("年度对比"), "year-comparison");
    if (!pictures.all_taken()) {
        err << "a picture could not be taken\n";
        return 1;
    }
    return 0;
}
