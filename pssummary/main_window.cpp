#include "pssummary/main_window.h"

#include <QCoreApplication>
#include <QMenuBar>

#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::pssummary {

namespace {

const QString caption = QStringLiteral("青岚市教育局学前班年检汇总系统Ver2.0") +
                        QString(13, QLatin1Char(' ')) +
                        QStringLiteral("技术支持：青岚市教育局信息中心");

}  // namespace

MainWindow::MainWindow(const QString& /*program_dir*/, ui::Dialogs& dialogs, ui::Clock& clock,
                       QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs) {
    setWindowTitle(caption);
    setGeometry(50, 50, 782, 541);
    // The window's own font; the panels give their controls the larger type.
    setFont(ui::window_font(ui::window_default_font_size));
    auto* surface = new QWidget(this);
    setCentralWidget(surface);

    record_panel_ = std::make_unique<RecordPanel>(surface, clock);
    query_panel_ = std::make_unique<QueryPanel>(surface);
    panels_ = std::make_unique<WindowPanels>(surface, *record_panel_, *query_panel_);
    menu_ = build_main_menu(menuBar());
    connect(menu_.exit_system, &QAction::triggered, this, [this] { exit_system(); });
    WindowPanels* panels = panels_.get();
    connect(menu_.browse_year_data, &QMenu::aboutToShow, this,
            [panels] { panels->hide_all_panels(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::exit_system() {
    dialogs_.message(QStringLiteral("请保存数据后退出！"), QString(), ui::Buttons::ok);
    QCoreApplication::exit(0);
}

}  // namespace inspection::pssummary
