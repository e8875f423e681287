#pragma once

#include "common/ui/dialogs.h"
#include "kgfill/entry_form.h"
#include "kgfill/program_state.h"
#include "kgfill/window_panels.h"

namespace inspection::kgfill {

// The commands that move the record between the form and its files: 保存 (button 按钮1),
// 查看数据, 修改数据, 数据填报 and 退出系统.
class RecordCommands {
public:
    RecordCommands(ProgramState& state, EntryForm& form, WindowPanels& panels,
                   ui::Dialogs& dialogs);

    // Writes the form as the one record of the local record file, after checking the code and
    // the two required fields.
    void save();
    // Shows the local record without the save button.
    void view_data();
    // Shows the record of current_record_file for editing.
    void modify_data();
    // Shows the local record for editing.
    void fill_in_data();
    // Reminds the user, saves, and ends the program with exit code 0 whatever the save did.
    void exit_system();

private:
    // Loads the opened file's first record into the form; when the file could not be opened or
    // holds no record, the form is emptied instead, with a message when it could not be read.
    void show_opened_record(const QString& path, OpenError error);

    ProgramState& state_;
    EntryForm& form_;
    WindowPanels& panels_;
    ui::Dialogs& dialogs_;
};

}  // namespace inspection::kgfill
