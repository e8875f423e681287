/*
 * Lets the officer look through the summary records by browsing, searching for a name or stepping.
 * Searching and stepping move the position in the shared browser, and the RecordView then shows
 * the record found there; a step first asks may_leave_shown_record.
 */
#include "pssummary/browse_commands.h"

namespace inspection::pssummary {

namespace {

constexpr int verdict_box = 4;

}  // namespace

BrowseCommands::BrowseCommands(ProgramState& state, RecordView& view, RecordPanel& panel,
                               QueryPanel& query, WindowPanels& panels, ui::Dialogs& dialogs)
    : state_(state),
      view_(view),
      panel_(panel),
      query_(query),
      panels_(panels),
      dialogs_(dialogs) {}

void BrowseCommands::browse_data() { view_.display_record(); }

void BrowseCommands::query_data() {
    panels_.show_query_panel();
    panel_.drop_down(verdict_box)->setEnabled(true);
    panel_.save_button()->show();
}

void BrowseCommands::find() {
    // There is no default branch, so a compiler can warn when a new QueryResult is not handled
    // here.
    switch (state_.browser.query(query_.name_box()->text(), {})) {
        case bureau::QueryResult::found:
            view_.display_record();
            break;
        case bureau::QueryResult::not_found:
            dialogs_.tell(QStringLiteral("未查询到类似学前班！"));
            break;
        case bureau::QueryResult::unreadable:
            dialogs_.tell(QStringLiteral("汇总数据文件无法打开，不能查询！"));
            break;
    }
}

bool BrowseCommands::may_leave_shown_record() {
    // A record that cannot be read again, or none shown, has nothing to remind of.
    if (state_.browser.shown_record_has_verdict() != false) return true;
    return dialogs_.message(QStringLiteral("该园还没有年检或年检结果没有保存，你确认暂时不年检？"),
                            QString(), ui::Buttons::ok_cancel) == ui::Answer::ok;
}

void BrowseCommands::previous() {
    if (!may_leave_shown_record()) return;
    // A refused step only adds a message; the display below runs either way.
    if (!state_.browser.step_back()) dialogs_.tell(QStringLiteral("已经是第一条记录了！"));
    view_.display_record();
}

void BrowseCommands::next() {
    if (!may_leave_shown_record()) return;
    if (!state_.browser.step_forward()) dialogs_.tell(QStringLiteral("已经是最后一条记录了！"));
    view_.display_record();
}

}  // namespace inspection::pssummary
