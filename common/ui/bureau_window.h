#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/bureau/bureau_program.h"
#include "common/ui/bureau_commands.h"
#include "common/ui/clock.h"
#include "common/ui/dialogs.h"
#include "common/ui/import_panel.h"
#include "common/ui/record_display.h"
#include "common/ui/season/season_work.h"

namespace inspection::ui {

// The commands of a bureau window's menus.
enum class BureauCommand {
    import_data,
    verdict_operation,
    exit_system,
    view_year_data,
    browse_data,
    query_data,
    export_summary_file,
    export_summary_workbook,
    compute_district_statistics,
    batch_import,
    report_status,
    data_check,
    year_comparison,
    generate_report,
    overview,
    verdict_history,
};

// An item of a menu and the command it serves; an item without one is disabled for the whole
// run. No item has a keyboard shortcut.
struct BureauMenuItem {
    QString text;
    std::optional<BureauCommand> command;
    int year = 0;  // the archive year view_year_data shows
};

// A menu of the menu bar. With a submenu title its items lie in that submenu, and opening the
// submenu hides every panel when submenu_hides_panels is set. With a year_item pattern (%1 for the
// year) the later archived years follow its items (see add_later_year_items).
struct BureauMenu {
    QString title;
    std::vector<BureauMenuItem> items;
    QString submenu = {};
    bool submenu_hides_panels = false;
    QString year_item = {};
};

// The menu 年检工作 of both bureau programs, after their own menus.
BureauMenu season_menu();

// The menu of the archive years: the items of 2015 to 2022 and those of the later archived
// years, their texts made from year_item with %1 for the year.
BureauMenu year_archive_menu(const QString& title, const QString& year_item,
                             const QString& submenu = {}, bool submenu_hides_panels = false);

// What sets a bureau window apart, as data.
struct BureauWindowLayout {
    QString caption;
    QRect geometry;
    QString welcome_text;
    QRect welcome;
    ImportPanelLayout import_panel;
    std::vector<BureauMenu> menus;
    // 退出系统 asks this; every answer but No ends the program.
    QString exit_question;
    Buttons exit_buttons;
};

// The controls of a program's record and query panels that the shell works with.
struct BureauPanels {
    std::vector<QWidget*> record_groups;  // the record panel, shown and hidden together
    std::vector<QWidget*> read_only;      // every display disables these
    RecordDisplay display = {};           // which control shows which field
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;
    QComboBox* verdict = nullptr;
    QPushButton* store_verdict = nullptr;  // stores the verdict chosen in the shown record
    QWidget* query_group = nullptr;        // shown, it lies over whatever else the window shows
    QLineEdit* name_box = nullptr;
    QLineEdit* code_box = nullptr;  // none: a query searches names only
    QPushButton* find = nullptr;
};

// The one window of a bureau program: the welcome label 标签44, the program's record and query
// panels, the import panel and the menu bar, the commands bound to them over the shared bureau
// work. A program derives its window from it, builds its panels on surface(), hands them to
// bind_commands() and overrides the steps only it takes.
class BureauWindow : public QMainWindow {
    Q_OBJECT
public:
    ~BureauWindow() override;

    // Shows record (from 1) of the summary in the record panel, as 浏览数据 shows a record, with
    // the control that shows field marked until the next display (0: none).
    void show_summary_record(int record, int field);

protected:
    // Keeps program, dialogs and clock by reference: they must outlive the window (see
    // BureauCommands). The layout becomes the window's own.
    BureauWindow(const QString& program_dir, const bureau::BureauProgram& program,
                 BureauWindowLayout layout, Dialogs& dialogs, const Clock& clock, QWidget* parent);

    // Where the program builds its panels, before the shell adds its own.
    QWidget* surface() const { return surface_; }
    // Adds the welcome label, the import panel and the menus, and binds the commands: the last
    // step of the program's constructor.
    void bind_commands(BureauPanels panels);

    BureauCommands& bureau() { return bureau_; }
    Dialogs& dialogs() { return dialogs_; }
    const Clock& clock() const { return clock_; }
    void hide_all_panels();
    void hide_import_panel() { import_panel_->set_visible(false); }

    // The season's windows are closed first, while this one is still shown: one that refuses
    // (an import the officer goes on with) keeps every window open.
    void closeEvent(QCloseEvent* event) override;

    // What a display did to the panels beyond showing the record panel.
    virtual void record_panel_shown() {}
    // Before 数据导入 shows the import panel.
    virtual void before_import() {}
    // After 年检操作 showed the first record.
    virtual void verdict_operation_shown() {}
    // After 查询数据 showed the query panel.
    virtual void query_panel_shown() {}
    // Before a year command looks for its archive.
    virtual void before_year_lookup() {}
    // Called with true before a workbook is written and with false afterwards.
    virtual void workbook_writing(bool) {}

private:
    // What a command leaves shown: a display, 查询数据, 数据导入, a year command's empty window,
    // an export. switch_panels tells the panels each shows and hides.
    enum class View { record, query, import, none, exported };
    void switch_panels(View view);
    // Shows the panels set in show and hides those in hide; the others keep their state.
    void change_panels(unsigned show, unsigned hide);
    void set_panel_visible(unsigned panel, bool visible);
    void build_menus();
    void add_menu(const BureauMenu& menu);
    // While another thread writes the summary the commands that write it are disabled.
    void set_summary_writing_enabled(bool enabled);
    void mark_control(QWidget* control);
    // A menu item's command; year is the archive year of view_year_data.
    void run(BureauCommand command, int year);

    // display_record: shows record browse_position of current_record_file read-only.
    void display_record();
    // 数据导入: the import panel, and the offer to empty the summary file.
    void import_data();
    // 选择确定 (按钮2): imports a file the officer chooses.
    void choose_and_confirm();
    // 年检操作: the first record of the summary file.
    void verdict_operation();
    // The verdict button: stores the verdict chosen in the record shown.
    void store_verdict();
    void view_year_data(int year);
    void query_data();
    // 确定 of the query panel.
    void find();
    void step_back();
    void step_forward();
    void export_summary_file();
    void exit_system();

    const BureauWindowLayout layout_;
    Dialogs& dialogs_;
    const Clock& clock_;
    BureauCommands bureau_;
    QWidget* surface_;
    BureauPanels panels_;
    QLabel* welcome_ = nullptr;
    std::unique_ptr<ImportPanel> import_panel_;
    const bureau::BureauProgram& program_;
    SeasonWork* season_ = nullptr;
    // The menu items of the commands that write the summary.
    std::vector<QAction*> summary_writers_;
    QPointer<QWidget> marked_;
};

// A bureau window with its program's record and query panels, built on the surface before the
// shell's own parts; panels_of tells what of them the shell works with.
template <typename RecordPanel, typename QueryPanel,
          BureauPanels (*panels_of)(RecordPanel&, QueryPanel&)>
class BureauWindowWith : public BureauWindow {
protected:
    BureauWindowWith(const QString& program_dir, const bureau::BureauProgram& program,
                     BureauWindowLayout layout, Dialogs& dialogs, const Clock& clock,
                     QWidget* parent)
        : BureauWindow(program_dir, program, std::move(layout), dialogs, clock, parent),
          record_panel_(surface(), clock),
          query_panel_(surface()) {
        bind_commands(panels_of(record_panel_, query_panel_));
    }

    RecordPanel record_panel_;
    QueryPanel query_panel_;
};

}  // namespace inspection::ui
