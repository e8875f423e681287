/*
 * Switches the window between its welcome label, record panel, query panel and import panel. The
 * record and import displays each hide the other three, whereas the query panel is simply shown on
 * top and stays until one of those two runs.
 */
#include "kgsummary/window_panels.h"

#include "common/ui/welcome_label.h"

namespace inspection::kgsummary {

namespace {

QString welcome_text() {
    return QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
           QStringLiteral("青岚市教育局幼儿园年检填报汇总系统\n\n") +
           QString(12, QLatin1Char(' ')) + QStringLiteral("教育局专版\n");
}

// QRect takes left, top, width and height: the second rectangle covers 109 up to 565, which leaves
// 16 pixels before the third at 581.
const ui::ImportPanelLayout import_panel_layout{"标签43", QRect(102, 226, 204, 32),
                                                QRect(109, 283, 456, 37), QRect(581, 285, 107, 35)};

}  // namespace

WindowPanels::WindowPanels(QWidget* parent, RecordPanel& record_panel, QueryPanel& query_panel)
    : record_panel_(record_panel),
      query_panel_(query_panel),
      welcome_(ui::add_welcome_label(parent, welcome_text(), QRect(88, 153, 600, 199))),
      import_panel_(parent, import_panel_layout) {}

void WindowPanels::show_record_panel() {
    welcome_->hide();
    query_panel_.set_visible(false);
    import_panel_.set_visible(false);
    record_panel_.set_visible(true);
    // Qt does not show an explicitly hidden child along with its parent, so 按钮5 needs its own
    // call.
    record_panel_.confirm_button()->show();
    record_panel_.place_step_buttons();
}

void WindowPanels::show_query_panel() { query_panel_.set_visible(true); }

void WindowPanels::show_import_panel() {
    welcome_->hide();
    record_panel_.set_visible(false);
    query_panel_.set_visible(false);
    import_panel_.set_visible(true);
}

void WindowPanels::hide_welcome() { welcome_->hide(); }

}  // namespace inspection::kgsummary
