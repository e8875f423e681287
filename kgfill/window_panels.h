#pragma once

#include <QLabel>
#include <QPushButton>

#include "common/ui/import_panel.h"
#include "kgfill/entry_form.h"

namespace inspection::kgfill {

// The window's three panels and their switching: the welcome label 标签44, the entry panel (the
// form's group boxes and the save button 按钮1) and the import panel (标签46, 编辑框35, 按钮2).
// At most one panel shows at a time.
class WindowPanels {
public:
    // Builds the welcome label, the save button and the import panel on parent, all in their
    // start state: only the welcome label shows.
    WindowPanels(QWidget* parent, EntryForm& form);

    QPushButton* save_button() const { return save_button_; }
    QLineEdit* import_path() const { return import_panel_.path(); }
    QPushButton* choose_button() const { return import_panel_.choose_button(); }

    // Hides the other panels and shows the entry panel, with or without the save button.
    void show_entry_panel(bool with_save_button);
    void show_import_panel();
    // Hides the welcome and import panels and leaves the entry panel as it is.
    void hide_welcome_and_import_panels();
    void hide_import_panel() { import_panel_.set_visible(false); }

private:
    void set_entry_panel_visible(bool visible);

    EntryForm& form_;
    QLabel* welcome_;
    QPushButton* save_button_;
    ui::ImportPanel import_panel_;
};

}  // namespace inspection::kgfill
