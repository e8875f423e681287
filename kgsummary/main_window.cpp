#include "kgsummary/main_window.h"

#include <QCoreApplication>
#include <QMenuBar>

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
    : QMainWindow(parent), program_dir_(program_dir), dialogs_(dialogs), clock_(clock) {
    setWindowTitle(caption);
    setGeometry(50, 50, 782, 635);
    // The window's own font; the panels give their controls the larger type.
    setFont(ui::window_font(window_default_font_size));
    auto* surface = new QWidget(this);
    setCentralWidget(surface);

    record_panel_ = std::make_unique<RecordPanel>(surface, clock_);
    query_panel_ = std::make_unique<QueryPanel>(surface);
    panels_ = std::make_unique<WindowPanels>(surface, *record_panel_, *query_panel_);
    menu_ = build_main_menu(menuBar());

    WindowPanels* panels = panels_.get();
    connect(menu_.query_data, &QAction::triggered, this, [panels] { panels->show_query_panel(); });
    connect(menu_.exit_system, &QAction::triggered, this, [this] { exit_system(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::exit_system() {
    const ui::Answer answer = dialogs_.message(QStringLiteral("请保存数据后退出！是否要退出？"),
                                               QString(), ui::Buttons::yes_no);
    if (answer == ui::Answer::yes) QCoreApplication::exit(0);
}

}  // namespace inspection::kgsummary
