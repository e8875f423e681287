#include "kgsummary/main_window.h"

#include <QCoreApplication>
#include <QMenuBar>

#include <QPushButton>

#include "common/ui/window_font.h"
#include "kgsummary/window_style.h"

namespace inspection::kgsummary {

namespace {

const QString caption = QStringLiteral("青岚市教育局幼儿园年检汇总系统Ver2.0") +
                        QString(10, QLatin1Char(' ')) +
                        QStringLiteral("技术支持：青岚市教育局信息中心");

}  // namespace

MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setWindowTitle(caption);
    setGeometry(50, 50, 782, 635);
    // The window's own font; the panels give their controls the larger type.
    setFont(ui::window_font(ui::window_default_font_size));
    auto* surface = new QWidget(this);
    setCentralWidget(surface);

    record_panel_ = std::make_unique<RecordPanel>(surface, clock);
    query_panel_ = std::make_unique<QueryPanel>(surface);
    panels_ = std::make_unique<WindowPanels>(surface, *record_panel_, *query_panel_);
    commands_ = std::make_unique<Commands>(program_dir, *record_panel_, *query_panel_, *panels_,
                                           dialogs, clock);
    menu_ = build_main_menu(menuBar());
    bind_commands();
}

void MainWindow::bind_commands() {
    Commands* commands = commands_.get();
    const auto bind = [this, commands](auto* sender, auto signal, void (Commands::*command)()) {
        connect(sender, signal, this, [commands, command] { (commands->*command)(); });
    };
    bind(menu_.import_data, &QAction::triggered, &Commands::import_data);
    bind(panels_->choose_button(), &QPushButton::clicked, &Commands::choose_and_confirm);
    bind(menu_.verdict_operation, &QAction::triggered, &Commands::verdict_operation);
    bind(record_panel_->confirm_button(), &QPushButton::clicked, &Commands::confirm);
    connect(menu_.exit_system, &QAction::triggered, this, [this] { exit_system(); });
    for (int i = 0; i < int(menu_.view_year_data.size()); ++i) {
        const int year = MainMenu::first_archive_year + i;
        connect(menu_.view_year_data[i], &QAction::triggered, this,
                [commands, year] { commands->view_year_data(year); });
    }
    bind(menu_.browse_data, &QAction::triggered, &Commands::browse_data);
    bind(menu_.query_data, &QAction::triggered, &Commands::query_data);
    bind(query_panel_->find_button(), &QPushButton::clicked, &Commands::find);
    bind(record_panel_->previous_button(), &QPushButton::clicked, &Commands::previous);
    bind(record_panel_->next_button(), &QPushButton::clicked, &Commands::next);
    bind(menu_.export_summary_file, &QAction::triggered, &Commands::export_summary_file);
    bind(menu_.export_summary_workbook, &QAction::triggered, &Commands::export_summary_workbook);
    bind(menu_.export_statistics_workbook, &QAction::triggered,
         &Commands::compute_district_statistics);
}

MainWindow::~MainWindow() = default;

void MainWindow::exit_system() {
    const ui::Answer answer = dialogs_.message(QStringLiteral("请保存数据后退出！是否要退出？"),
                                               QString(), ui::Buttons::yes_no);
    if (answer == ui::Answer::yes) QCoreApplication::exit(0);
}

}  // namespace inspection::kgsummary
