/*
 * Lets the officer choose a verdict for a class and store it. verdict_operation shows the first
 * record and opens the controls; save then checks the choice and the shown record before it
 * writes, and confirms only after the write succeeded.
 */
#include "pssummary/verdict_commands.h"

namespace inspection::pssummary {

namespace {

constexpr int verdict_box = 4;

// Indexed by the drop-down's item, so the order has to follow verdict_items() and each item needs
// an entry: item 1 gives the 基本合格 text.
const char* const confirmations[] = {
    "确认该机构为合格学前班，如果有误，可返回重新确认！",
    "确认该机构为基本合格学前班，如果有误，可返回重新确认！",
    "确认该机构为不合格学前班，如果有误，可返回重新确认！",
};

}  // namespace

VerdictCommands::VerdictCommands(ProgramState& state, RecordView& view, RecordPanel& panel,
                                 ui::Dialogs& dialogs, const ui::Clock& clock)
    : state_(state), view_(view), panel_(panel), dialogs_(dialogs), clock_(clock) {}

void VerdictCommands::verdict_operation() {
    state_.browser.set_position(1);
    view_.display_record();
    // From now on the verdict can be chosen and saved, whatever is shown.
    panel_.save_button()->show();
    // Has to follow display_record.
    panel_.drop_down(verdict_box)->setEnabled(true);
}

void VerdictCommands::save() {
    const int item = panel_.drop_down(verdict_box)->currentIndex();
    // Qt reports -1 when nothing is selected, which must not reach the array index below.
    if (item < 0) {
        dialogs_.tell(QStringLiteral("请确认该机构是否合格，可返回重新确认！"));
        return;
    }
    // Possible because the controls are opened even when no record could be displayed.
    if (!state_.browser.shown()) {
        dialogs_.tell(QStringLiteral("没有显示任何学前班的数据，年检结果没有保存！"));
        return;
    }
    if (!state_.browser.write_verdict(item, clock_.today())) {
        dialogs_.tell(
            QStringLiteral("年检结果保存失败：数据文件无法写入，其中原有的数据没有改变。"));
        return;
    }
    dialogs_.tell(QString::fromUtf8(confirmations[item]));
}

}  // namespace inspection::pssummary
