#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/import_panel.h"
#include "pssummary/query_panel.h"
#include "pssummary/record_panel.h"

namespace inspection::pssummary {

// The window's panels and how the commands switch them: the welcome label 标签44, the record
// panel (its three group boxes), the query panel 分组框7 and the import panel (标签46, 编辑框35,
// 按钮2).
class WindowPanels {
public:
    // Builds the welcome label and the import panel on parent; at start only the welcome label
    // shows.
    WindowPanels(QWidget* parent, RecordPanel& record_panel, QueryPanel& query_panel);

    QLineEdit* import_path() const { return import_panel_.path(); }
    QPushButton* choose_button() const { return import_panel_.choose_button(); }

    // What a display does to the panels: only the record panel shows.
    void show_record_panel();
    // Shows the query panel over the others and leaves them as they are.
    void show_query_panel();
    // Only the import panel shows.
    void show_import_panel();
    // Hides the record, query, welcome and import panels, as the year archives do.
    void hide_all_panels();
    void hide_welcome();
    void hide_import_panel() { import_panel_.set_visible(false); }

private:
    RecordPanel& record_panel_;
    QueryPanel& query_panel_;
    QLabel* welcome_;
    ui::ImportPanel import_panel_;
};

}  // namespace inspection::pssummary
