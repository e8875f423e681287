/*
 * Shows and hides the window's four panels in fixed combinations. The welcome label and the import
 * panel are built here on the parent widget, while the record and query panels come in by
 * reference and must outlive this object. No current panel is remembered: each switch sets the
 * visibility outright, so a command may call one from whatever state the window is in.
 */
#include "pssummary/window_panels.h"

#include "common/ui/welcome_label.h"

namespace inspection::pssummary {

namespace {

QString welcome_text() {
    return QString(13, QLatin1Char(' ')) + QStringLiteral("欢迎使用\n\n") +
           QStringLiteral("青岚市教育局学前班年检填报汇总系统\n") + QString(13, QLatin1Char(' ')) +
           QStringLiteral("\n") + QString(12, QLatin1Char(' ')) + QStringLiteral("教育局专版\n");
}

const ui::ImportPanelLayout import_panel_layout{"标签46", QRect(105, 149, 204, 32),
                                                QRect(104, 190, 456, 37), QRect(584, 192, 107, 35)};

}  // namespace

WindowPanels::WindowPanels(QWidget* parent, RecordPanel& record_panel, QueryPanel& query_panel)
    : record_panel_(record_panel),
      query_panel_(query_panel),
      welcome_(ui::add_welcome_label(parent, welcome_text(), QRect(85, 100, 600, 184))),
      import_panel_(parent, import_panel_layout) {}

void WindowPanels::show_record_panel() {
    welcome_->hide();
    query_panel_.set_visible(false);
    import_panel_.set_visible(false);
    record_panel_.set_visible(true);
}

// The welcome label is left alone too, so a caller that wants it gone calls hide_welcome as well.
void WindowPanels::show_query_panel() { query_panel_.set_visible(true); }

void WindowPanels::show_import_panel() {
    welcome_->hide();
    record_panel_.set_visible(false);
    query_panel_.set_visible(false);
    import_panel_.set_visible(true);
}

void WindowPanels::hide_all_panels() {
    welcome_->hide();
    record_panel_.set_visible(false);
    query_panel_.set_visible(false);
    import_panel_.set_visible(false);
}

void WindowPanels::hide_welcome() { welcome_->hide(); }

}  // namespace inspection::pssummary
