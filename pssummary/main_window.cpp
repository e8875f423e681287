#include "pssummary/main_window.h"

#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>

#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::pssummary {

namespace {

const QString caption = QStringLiteral("青岚市教育局学前班年检汇总系统Ver2.0") +
                        QString(13, QLatin1Char(' ')) +
                        QStringLiteral("技术支持：青岚市教育局信息中心");

}  // namespace

MainWindow::MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), state_(program_dir) {
    setWindowTitle(caption);
    setGeometry(50, 50, 782, 541);
    // The window's own font; the panels give their controls the larger type.
    setFont(ui::window_font(ui::window_default_font_size));
    auto* surface = new QWidget(this);
    setCentralWidget(surface);

    record_panel_ = std::make_unique<RecordPanel>(surface, clock);
    query_panel_ = std::make_unique<QueryPanel>(surface);
    panels_ = std::make_unique<WindowPanels>(surface, *record_panel_, *query_panel_);
    record_view_ = std::make_unique<RecordView>(state_, *record_panel_, *panels_, dialogs);
    import_commands_ = std::make_unique<ImportCommands>(state_, *panels_, dialogs, clock);
    browse_commands_ = std::make_unique<BrowseCommands>(state_, *record_view_, *record_panel_,
                                                        *query_panel_, *panels_, dialogs);
    verdict_commands_ =
        std::make_unique<VerdictCommands>(state_, *record_view_, *record_panel_, dialogs, clock);
    export_commands_ = std::make_unique<ExportCommands>(state_, *panels_, dialogs, clock);
    year_archive_commands_ =
        std::make_unique<YearArchiveCommands>(state_, *record_view_, *panels_, dialogs);
    workbook_commands_ =
        std::make_unique<WorkbookCommands>(state_, *record_panel_, *panels_, dialogs);
    menu_ = build_main_menu(menuBar());
    bind_commands();
}

void MainWindow::bind_commands() {
    const auto bind = [this](auto* sender, auto signal, auto command) {
        connect(sender, signal, this, command);
    };
    ImportCommands* import = import_commands_.get();
    bind(menu_.import_data, &QAction::triggered, [import] { import->import_data(); });
    bind(panels_->choose_button(), &QPushButton::clicked,
         [import] { import->choose_and_confirm(); });

    VerdictCommands* verdict = verdict_commands_.get();
    bind(menu_.verdict_operation, &QAction::triggered, [verdict] { verdict->verdict_operation(); });
    bind(record_panel_->save_button(), &QPushButton::clicked, [verdict] { verdict->save(); });
    bind(menu_.exit_system, &QAction::triggered, [this] { exit_system(); });

    WindowPanels* panels = panels_.get();
    bind(menu_.browse_year_data, &QMenu::aboutToShow, [panels] { panels->hide_all_panels(); });
    YearArchiveCommands* archives = year_archive_commands_.get();
    for (int i = 0; i < int(menu_.view_year_data.size()); ++i) {
        const int year = MainMenu::first_archive_year + i;
        bind(menu_.view_year_data[i], &QAction::triggered,
             [archives, year] { archives->view_year_data(year); });
    }

    BrowseCommands* browse = browse_commands_.get();
    bind(menu_.browse_data, &QAction::triggered, [browse] { browse->browse_data(); });
    bind(menu_.query_data, &QAction::triggered, [browse] { browse->query_data(); });
    bind(query_panel_->find_button(), &QPushButton::clicked, [browse] { browse->find(); });
    bind(record_panel_->previous_button(), &QPushButton::clicked, [browse] { browse->previous(); });
    bind(record_panel_->next_button(), &QPushButton::clicked, [browse] { browse->next(); });

    ExportCommands* exports = export_commands_.get();
    bind(menu_.export_summary_file, &QAction::triggered,
         [exports] { exports->export_summary_file(); });
    WorkbookCommands* workbooks = workbook_commands_.get();
    bind(menu_.export_summary_workbook, &QAction::triggered,
         [workbooks] { workbooks->export_summary_workbook(); });
    bind(menu_.export_statistics_workbook, &QAction::triggered,
         [workbooks] { workbooks->compute_district_statistics(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::exit_system() {
    dialogs_.message(QStringLiteral("请保存数据后退出！"), QString(), ui::Buttons::ok);
    QCoreApplication::exit(0);
}

}  // namespace inspection::pssummary
