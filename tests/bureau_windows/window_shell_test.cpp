// The bureau window shell over a layout of the test's own: what the window keeps of it.
#include <gmock/gmock.h>

#include <memory>

#include "common/bureau/bureau_program.h"
#include "common/ui/bureau_window.h"
#include "kgsummary/main_window.h"
#include "support/fixed_clock.h"
#include "support/program_dir_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/widget_driver.h"

namespace inspection::bureau_windows {
namespace {

using test_support::Message;
using ::testing::ElementsAre;

// kgsummary's panels in a shell over the layout the test gives.
class ShellWindow : public ui::BureauWindowWith<kgsummary::RecordPanel, kgsummary::QueryPanel,
                                                &kgsummary::bureau_panels> {
public:
    ShellWindow(const QString& dir, const ui::BureauWindowLayout& layout, ui::Dialogs& dialogs,
                const ui::Clock& clock)
        : BureauWindowWith(dir, bureau::kindergarten_summary(), layout, dialogs, clock, nullptr) {}
};

// 退出系统 as the only item of the only menu.
ui::BureauWindowLayout exit_only_layout() {
    return {.caption = QStringLiteral("汇总"),
            .geometry = QRect(50, 50, 782, 635),
            .welcome_text = QStringLiteral("欢迎使用"),
            .welcome = QRect(88, 153, 600, 199),
            .import_panel = {"标签43", QRect(102, 226, 204, 32), QRect(109, 283, 456, 37),
                             QRect(581, 285, 107, 35)},
            .menus = {{QStringLiteral("数据处理"),
                       {{QStringLiteral("退出系统"), ui::BureauCommand::exit_system}}}},
            .exit_question = QStringLiteral("是否要退出？"),
            .exit_buttons = ui::Buttons::yes_no};
}

// The window works from its own copy of the layout: what the caller does with its layout
// afterwards reaches neither the menus' commands nor the exit question.
TEST(WindowShellTest, KeepsTheLayoutItWasBuiltWith) {
    test_support::TemporaryProgramDir dir;
    test_support::ScriptedDialogs dialogs;
    const test_support::FixedClock clock(QDate(2021, 6, 15));
    auto layout = std::make_unique<ui::BureauWindowLayout>(exit_only_layout());
    ShellWindow window(dir.path(), *layout, dialogs, clock);
    layout->menus[0].items[0].command = ui::BureauCommand::query_data;
    layout->exit_question = QStringLiteral("别的问题");
    test_support::show_and_activate(window);

    dialogs.answer(ui::Answer::no);
    test_support::WidgetDriver(window).trigger_menu_item(QStringLiteral("退出系统"));
    EXPECT_THAT(dialogs.take_messages(), ElementsAre(Message{QStringLiteral("是否要退出？"),
                                                             QString(), ui::Buttons::yes_no}));
    EXPECT_EQ(dialogs.unused_answers(), 0u);
}

}  // namespace
}  // namespace inspection::bureau_windows
