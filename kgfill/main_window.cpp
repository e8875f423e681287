/*
 * Builds the one window and ties the menu items and buttons to the commands. The controls are
 * placed on a single surface, which a FormScroller then takes over, and the command objects work
 * on one shared ProgramState. Commands bound here run through as_command, so no record file stays
 * open in the shared engine between them. Closing the window first asks RecordCommands, which can
 * refuse.
 */
#include "kgfill/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <functional>

#include "common/ui/window_font.h"
#include "common/ui/window_style.h"
#include "kgfill/form_scroller.h"

namespace inspection::kgfill {

namespace {

const QString caption = QStringLiteral("青岚市教育局幼儿园年检填报汇总系统Ver1.0") +
                        QString(9, QLatin1Char(' ')) +
                        QStringLiteral("技术支持：青岚市教育局信息中心");

}  // namespace

MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), state_(program_dir) {
    setWindowTitle(caption);
    setGeometry(50, 50, 782, 635);
    // Every control of the form shows the controls' type.
    setFont(ui::window_font(ui::control_font_size));
    auto* surface = new QWidget;

    // The order matters: the panels and handlers are built on the form, the commands take
    // references to form and panels, and YearArchiveCommands needs RecordCommands. A unique_ptr
    // dereferenced before it is filled would be null.
    form_ = std::make_unique<EntryForm>(surface, clock);
    panels_ = std::make_unique<WindowPanels>(surface, *form_);
    field_checks_ = std::make_unique<FieldChecks>(*form_, state_.record_slots, dialogs);
    record_commands_ = std::make_unique<RecordCommands>(state_, *form_, *panels_, dialogs);
    exchange_commands_ =
        std::make_unique<ExchangeCommands>(state_, *form_, *panels_, dialogs, clock);
    year_archive_commands_ =
        std::make_unique<YearArchiveCommands>(state_, *record_commands_, dialogs);
    report_command_ = std::make_unique<ReportCommand>(state_, *panels_, dialogs);
    filling_check_ = std::make_unique<FillingCheck>(state_, *form_, dialogs, clock, this);
    menu_ = build_main_menu(menuBar());
    // Comes after the form and the panels because FormScroller measures the controls in its
    // constructor to set the surface's minimum size. A control added later would not be counted.
    // The scroller also becomes the owner of the surface, which has had no parent until now.
    setCentralWidget(new FormScroller(surface, this));

    // Needs the commands, the panels and menu_ in place, since it connects their pointers.
    connect_commands(clock);
}

std::function<void()> MainWindow::as_command(std::function<void()> run) {
    return [this, run = std::move(run)] {
        run();
        // Covers every way out of a command, such as an export that stops at a broken balance with
        // the local record file still open.
        state_.engine.close_all_record_files();
    };
}

void MainWindow::connect_commands(ui::Clock& clock) {
    // The lambdas copy this plain pointer; the object itself belongs to the window.
    RecordCommands* commands = record_commands_.get();
    connect(panels_->save_button(), &QPushButton::clicked, this,
            as_command([commands] { commands->save(); }));
    connect(menu_.fill_in_data, &QAction::triggered, this,
            as_command([commands] { commands->fill_in_data(); }));
    connect(menu_.exit_system, &QAction::triggered, this,
            as_command([commands] { commands->exit_system(); }));
    connect(menu_.view_data, &QAction::triggered, this,
            as_command([commands] { commands->view_data(); }));
    connect(menu_.modify_data, &QAction::triggered, this,
            as_command([commands] { commands->modify_data(); }));

    ExchangeCommands* exchange = exchange_commands_.get();
    connect(menu_.import_data, &QAction::triggered, this,
            as_command([exchange] { exchange->import_data(); }));
    // Both steps run inside one command, so the files are closed only after local_record_replaced
    // is done. A cancelled or failed import leaves the form alone.
    connect(panels_->choose_button(), &QPushButton::clicked, this, as_command([exchange, commands] {
                if (exchange->choose_and_confirm()) commands->local_record_replaced();
            }));
    connect(menu_.export_submission_data, &QAction::triggered, this,
            as_command([exchange] { exchange->export_submission_data(); }));

    YearArchiveCommands* archives = year_archive_commands_.get();
    for (int i = 0; i < static_cast<int>(menu_.view_year_data.size()); ++i) {
        // The items are in year order, one per year: index 0 is 2015 and index 7 is 2022. The year
        // is captured by value, so each item keeps its own.
        const int year = ui::first_archive_year + i;
        connect(menu_.view_year_data[i], &QAction::triggered, this,
                as_command([archives, year] { archives->view_year_data(year); }));
    }
    // For these items the year arrives only when one is chosen, so the callback builds the wrapped
    // command and runs it at once; the final pair of parentheses is the call.
    ui::add_later_year_items(menu_.history, MainMenu::view_year_text.toString(), state_.layout,
                             clock, [this, archives](int year) {
                                 as_command([archives, year] { archives->view_year_data(year); })();
                             });

    ReportCommand* report = report_command_.get();
    connect(menu_.generate_excel_report, &QAction::triggered, this,
            as_command([report] { report->generate_report_workbook(); }));
    FillingCheck* check = filling_check_.get();
    connect(menu_.check_filling, &QAction::triggered, this,
            as_command([check] { check->check_filling(); }));
}

MainWindow::~MainWindow() = default;

void MainWindow::closeEvent(QCloseEvent* event) {
    const bool may_close = record_commands_->may_close_window();
    // This event does not pass through as_command, so the files are closed here, whether or not
    // the window may close.
    state_.engine.close_all_record_files();
    if (!may_close) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the event loop with code 0 directly, whatever other windows are still open.
    QCoreApplication::exit(0);
}

}  // namespace inspection::kgfill
