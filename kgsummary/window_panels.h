#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/ui/import_panel.h"
#include "kgsummary/query_panel.h"
#include "kgsummary/record_panel.h"

namespace inspection::kgsummary {

// The window's panels and how the commands switch them: the welcome label 标签44, the record
// panel (its group boxes and the confirm button 按钮5), the query panel 分组框7 and the import
// panel (标签43, 编辑框35, 按钮2).
class WindowPanels {
public:
    // Builds the welcome label and the import panel on parent; at start only the welcome label
    // shows.
    WindowPanels(QWidget* parent, RecordPanel& record_panel, QueryPanel& query_panel);

    QLineEdit* import_path() const { return import_panel_.path(); }
    QPushButton* choose_button() const { return import_panel_.choose_button(); }

    // What a display does to the panels: only the record panel shows, with 按钮5, and the step
    // buttons stand in their places.
    void show_record_panel();
    // Shows the query panel over the others and leaves them as they are.
    void show_query_panel();
    // Hides the welcome label, the record panel and the query panel; 按钮5 keeps its state.
    void show_import_panel();
    void hide_welcome();

private:
    RecordPanel& record_panel_;
    QueryPanel& query_panel_;
    QLabel* welcome_;
    ui::ImportPanel import_panel_;
};

}  // namespace inspection::kgsummary
