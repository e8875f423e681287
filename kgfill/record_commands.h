#pragma once

#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/program_state.h"
#include "kgfill/typed_changes.h"
#include "kgfill/window_panels.h"

namespace inspection::kgfill {

// The commands that move the record between the form and its files: 保存 (button 按钮1),
// 查看数据, 修改数据, 数据填报 and 退出系统, and the end of the program by the title bar's close
// button.
class RecordCommands {
public:
    RecordCommands(ProgramState& state, EntryForm& form, WindowPanels& panels,
                   ui::Dialogs& dialogs);

    // Writes the form as the one record of the local record file, after checking the code and
    // the two required fields; whether it was written.
    bool save();
    // Shows the local record without the save button.
    void view_data();
    // Shows the record of current_record_file for editing.
    void modify_data();
    // Shows the local record for editing.
    void fill_in_data();
    // Reminds the user, saves, and ends the program with exit code 0 (see leave).
    void exit_system();
    // The local record file was replaced by an import: the form shows what it held before, which
    // an end of the program writes over the imported record only when the user says so.
    void local_record_replaced();
    // Whether the window may close from its title bar: at once when nothing was typed since the
    // last load or save, otherwise as 退出系统 leaves.
    bool may_close_window();

private:
    // The reminder and the save of 退出系统; whether the program may end. A year archive nobody
    // changed, or a form an import left behind, is written over this year's record only when
    // the user says so. A refused save
    // that would lose what was typed asks whether to leave all the same; 否 stays.
    bool leave();
    // Asks a question whose 否 is the default.
    bool asked_yes(const QString& question);
    // Records what the form shows after a load: the year of the archive loaded, or none.
    void loaded(std::optional<int> archive_year);

    // Loads the opened file's first record into the form; when the file could not be opened or
    // holds no record, the form is emptied instead, with a message when it could not be read.
    void show_opened_record(const QString& path, OpenError error);

    ProgramState& state_;
    EntryForm& form_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
    TypedChanges typed_changes_;
    // The year of the archive the form shows; none while it shows the local record.
    std::optional<int> shown_archive_year_;
    // The form shows a record the local record file held before an import replaced it.
    bool shows_replaced_record_ = false;
};

}  // namespace inspection::kgfill
