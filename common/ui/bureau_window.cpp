/*
 * Turns menu choices and button clicks into commands on the shared bureau work and shows their
 * results by switching overlapping panels on one surface. The constructor sets up only the frame;
 * bind_commands() must follow once the program has built its controls, because the panel pointers,
 * the import panel and the season's work are empty until then. Menu items go through run(),
 * buttons go straight to a member function, and both paths usually end in display_record(), which
 * draws whatever record the browse position in bureau_ names. Commands therefore move that
 * position first and display afterwards.
 */
#include "common/ui/bureau_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>

#include "common/ui/common_texts.h"
#include "common/ui/later_year_items.h"
#include "common/ui/welcome_label.h"
#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::ui {

namespace {

// The panels of the window, as bits of the sets a view shows and hides.
enum Panel : unsigned { welcome = 1, record = 2, query = 4, import = 8 };

}  // namespace

// Builds one item per year, both bounds included, so a pattern such as "%1年" gives "2015年" for
// 2015. The pattern itself also travels in the result, where add_menu() uses it to append the
// years after the fixed range.
BureauMenu year_archive_menu(const QString& title, const QString& year_item, const QString& submenu,
                             bool submenu_hides_panels) {
    std::vector<BureauMenuItem> items;
    for (int year = first_archive_year; year <= last_fixed_archive_year; ++year) {
        items.push_back({year_item.arg(year), BureauCommand::view_year_data, year});
    }
    return {title, std::move(items), submenu, submenu_hides_panels, year_item};
}

BureauMenu season_menu() {
    return {QStringLiteral("年检工作"),
            {{QStringLiteral("批量导入…"), BureauCommand::batch_import},
             {QStringLiteral("上报情况"), BureauCommand::report_status},
             {QStringLiteral("数据检查"), BureauCommand::data_check},
             {QStringLiteral("年度对比"), BureauCommand::year_comparison},
             {QStringLiteral("生成报告…"), BureauCommand::generate_report},
             {QStringLiteral("总览"), BureauCommand::overview},
             {QStringLiteral("年检记录"), BureauCommand::verdict_history}}};
}

BureauWindow::BureauWindow(const QString& program_dir, const bureau::BureauProgram& program,
                           BureauWindowLayout layout, Dialogs& dialogs, const Clock& clock,
                           QWidget* parent)
    : QMainWindow(parent),
      layout_(std::move(layout)),
      dialogs_(dialogs),
      clock_(clock),
      bureau_(program_dir, program, dialogs, clock),
      surface_(new QWidget(this)),
      program_(program) {
    // The layout parameter has been moved from by now, so the body reads the member layout_.
    setWindowTitle(layout_.caption);
    setGeometry(layout_.geometry);
    // The window's own font; the panels give their controls the larger type.
    setFont(window_font(window_default_font_size));
    setCentralWidget(surface_);
    // The lambda makes a virtual call when a workbook is written, long after construction, so the
    // derived window's override is the one that runs.
    bureau_.on_workbook_writing = [this](bool writing) { workbook_writing(writing); };
}

BureauWindow::~BureauWindow() = default;

// The panels are stored first because the button bindings below read them. Of their pointers, only
// code_box is tested for null before use; find() and set_summary_writing_enabled() use the others
// directly.
void BureauWindow::bind_commands(BureauPanels panels) {
    panels_ = std::move(panels);
    welcome_ = add_welcome_label(surface_, layout_.welcome_text, layout_.welcome);
    import_panel_ = std::make_unique<ImportPanel>(surface_, layout_.import_panel);
    // The season's work reports that a writer is running, while the window's setter takes whether
    // writing is allowed, hence the negation.
    season_ =
        new SeasonWork(this, bureau_.layout(), program_, dialogs_, clock_,
                       {.show_summary_record =
                            [this](int record, int field) { show_summary_record(record, field); },
                        .summary_writer_running =
                            [this](bool running) { set_summary_writing_enabled(!running); }});
    bureau_.on_summary_changed = [this] { season_->summary_changed(); };
    build_menus();
    // Drops the checked flag that clicked carries, so that parameterless members can serve as
    // handlers. With this as context, a connection ends together with the window.
    const auto bind = [this](QPushButton* button, void (BureauWindow::*command)()) {
        connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
    };
    bind(import_panel_->choose_button(), &BureauWindow::choose_and_confirm);
    bind(panels_.store_verdict, &BureauWindow::store_verdict);
    bind(panels_.find, &BureauWindow::find);
    bind(panels_.previous, &BureauWindow::step_back);
    bind(panels_.next, &BureauWindow::step_forward);
}

void BureauWindow::build_menus() {
    for (const BureauMenu& menu : layout_.menus) add_menu(menu);
    add_menu(season_menu());
}

void BureauWindow::add_menu(const BureauMenu& menu) {
    QMenu* items = menuBar()->addMenu(menu.title);
    if (!menu.submenu.isEmpty()) {
        // From here on items means the submenu, so the fixed items and the later years both land
        // in it.
        items = items->addMenu(menu.submenu);
        if (menu.submenu_hides_panels) {
            connect(items, &QMenu::aboutToShow, this, [this] { hide_all_panels(); });
        }
    }
    for (const BureauMenuItem& item : menu.items) {
        QAction* action = items->addAction(item.text);
        if (!item.command) {
            action->setEnabled(false);
            // Leaving here also keeps the item out of summary_writers_; otherwise the end of a
            // background write would enable an item that has no command.
            continue;
        }
        const BureauCommand command = *item.command;
        // Command and year are captured by value because the menu may be a temporary, as the one
        // from season_menu() is, and is gone before anything is clicked.
        connect(action, &QAction::triggered, this,
                [this, command, year = item.year] { run(command, year); });
        // An item that leads to writing the summary must be listed here, or it stays usable while
        // another thread writes.
        if (command == BureauCommand::import_data || command == BureauCommand::verdict_operation ||
            command == BureauCommand::batch_import) {
            summary_writers_.push_back(action);
        }
    }
    if (!menu.year_item.isEmpty()) {
        add_later_year_items(items, menu.year_item, bureau_.layout(), clock_,
                             [this](int year) { run(BureauCommand::view_year_data, year); });
    }
}

// Only view_year_data reads year; the other commands ignore it.
void BureauWindow::run(BureauCommand command, int year) {
    switch (command) {
        case BureauCommand::import_data:
            return import_data();
        case BureauCommand::verdict_operation:
            return verdict_operation();
        case BureauCommand::exit_system:
            return exit_system();
        case BureauCommand::view_year_data:
            return view_year_data(year);
        case BureauCommand::browse_data:
            return display_record();
        case BureauCommand::query_data:
            return query_data();
        case BureauCommand::export_summary_file:
            return export_summary_file();
        case BureauCommand::export_summary_workbook:
            return bureau_.export_summary_workbook();
        case BureauCommand::compute_district_statistics:
            return bureau_.compute_district_statistics();
        case BureauCommand::batch_import:
            return season_->batch_import();
        case BureauCommand::report_status:
            return season_->report_status();
        case BureauCommand::data_check:
            return season_->data_check();
        case BureauCommand::year_comparison:
            return season_->year_comparison();
        case BureauCommand::generate_report:
            return season_->generate_report();
        case BureauCommand::overview:
            return season_->overview();
        case BureauCommand::verdict_history:
            return season_->verdict_history();
    }
}

void BureauWindow::set_summary_writing_enabled(bool enabled) {
    for (QAction* action : summary_writers_) action->setEnabled(enabled);
    import_panel_->choose_button()->setEnabled(enabled);
    panels_.store_verdict->setEnabled(enabled);
}

void BureauWindow::show_summary_record(int record, int field) {
    bureau_.go_to_summary_record(record);
    display_record();
    // Marking comes last because display_record() clears the mark as its first step.
    mark_control(panels_.display.control_of(field));
}

// A marked control wears a red frame, so that the officer sees which figure a finding means.
void BureauWindow::mark_control(QWidget* control) {
    // The old frame goes before the new one is set, so at most one control is marked, and marking
    // the same control twice leaves it framed. The guarded pointer turns null if the control has
    // been destroyed meanwhile.
    if (marked_) marked_->setStyleSheet(QString());
    marked_ = control;
    if (control) control->setStyleSheet(QStringLiteral("border: 2px solid #d00000;"));
}

void BureauWindow::switch_panels(View view) {
    switch (view) {
        case View::record:
            return change_panels(record, welcome | query | import);
        case View::query:
            // Hides nothing: the query group is raised above what is already there, so the record
            // stays visible around it.
            return change_panels(query, 0);
        case View::import:
            return change_panels(import, welcome | record | query);
        case View::none:
            return change_panels(0, welcome | record | query | import);
        case View::exported:
            return change_panels(0, welcome);
    }
}

// Both arguments are sums of Panel bits. For a display, show is 2 and hide is 1 + 4 + 8 = 13: the
// record panel appears and the other three go. For an export they are 0 and 1, so only the welcome
// label changes. A bit set in both would end hidden.
void BureauWindow::change_panels(unsigned show, unsigned hide) {
    for (const unsigned panel : {welcome, record, query, import}) {
        if (show & panel) set_panel_visible(panel, true);
        if (hide & panel) set_panel_visible(panel, false);
    }
}

void BureauWindow::set_panel_visible(unsigned panel, bool visible) {
    switch (panel) {
        case welcome:
            welcome_->setVisible(visible);
            break;
        case record:
            for (QWidget* group : panels_.record_groups) group->setVisible(visible);
            break;
        case query:
            panels_.query_group->setVisible(visible);
            if (visible) panels_.query_group->raise();
            break;
        case import:
            import_panel_->set_visible(visible);
            break;
    }
}

void BureauWindow::hide_all_panels() { switch_panels(View::none); }

void BureauWindow::display_record() {
    mark_control(nullptr);
    switch_panels(View::record);
    record_panel_shown();
    // Runs after the program's hook, so a read-only control that the hook enabled is disabled
    // again.
    for (QWidget* control : panels_.read_only) control->setEnabled(false);
    bureau_.show_record(panels_.display);
}

void BureauWindow::import_data() {
    before_import();
    switch_panels(View::import);
    // The record panel is gone: no verdict can reach the record it showed until a new display.
    bureau_.forget_shown_record();
    // Asked last, when the import panel is already visible and the shown record forgotten, so
    // emptying the file cannot leave a verdict aimed at a record that is gone.
    bureau_.offer_to_empty_summary();
}

void BureauWindow::choose_and_confirm() {
    const std::optional<QString> chosen = dialogs_.open_file(record_file_filter());
    // Cancelling the dialog leaves the path text and the shown record as they were.
    if (!chosen) return;
    import_panel_->path()->setText(*chosen);
    bureau_.forget_shown_record();
    bureau_.import_file(*chosen);
}

void BureauWindow::verdict_operation() {
    bureau_.go_to_first_record();
    display_record();
    verdict_operation_shown();
}

void BureauWindow::store_verdict() {
    bureau_.store_verdict(panels_.verdict->currentIndex(), panels_.display);
}

void BureauWindow::view_year_data(int year) {
    before_year_lookup();
    // When there is no archive the panels stay as before_year_lookup() left them.
    if (bureau_.find_year_archive(year)) display_record();
}

void BureauWindow::query_data() {
    switch_panels(View::query);
    query_panel_shown();
}

void BureauWindow::find() {
    // A program without a code box passes an empty code.
    const QString code = panels_.code_box ? panels_.code_box->text() : QString();
    if (bureau_.find(panels_.name_box->text(), code)) display_record();
}

void BureauWindow::step_back() {
    // On false the window is left untouched, so an officer who chooses to stay keeps the record
    // and an unsaved choice in the verdict box.
    if (bureau_.step_back()) display_record();
}

void BureauWindow::step_forward() {
    if (bureau_.step_forward()) display_record();
}

void BureauWindow::export_summary_file() {
    switch_panels(View::exported);
    bureau_.export_summary_file();
}

void BureauWindow::closeEvent(QCloseEvent* event) {
    // Closed after this window, they would outlive it, and the program would run on unseen.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // close() is tried only on visible child windows, since plain child widgets such as the
        // surface are not windows. It returns false when the child refuses, and ignoring the event
        // then keeps this window open too.
        if (child->isWindow() && child->isVisible() && !child->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

void BureauWindow::exit_system() {
    if (dialogs_.message(layout_.exit_question, QString(), layout_.exit_buttons) != Answer::no) {
        // exit() only tells the event loop to return 0; control comes back here first, and the
        // program ends once the loop has returned.
        QCoreApplication::exit(0);
    }
}

}  // namespace inspection::ui
