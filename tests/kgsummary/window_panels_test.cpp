// The panels of the kgsummary window as the commands switch them, their caption colours and
// their keyboard order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "kgsummary/record_panel.h"
#include "kgsummary_window_fixture.h"
#include "support/qt_printers.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAreArray;

// Which panels the commands show: a window whose summary holds one record, so that a display
// shows it without a message.
class WindowPanelsTest : public KgsummaryWindowTest {
protected:
    WindowPanelsTest() { store_records({kindergarten(QStringLiteral("一园"), "370200001")}); }

    // The key goes to whichever widget has the focus, so one must have it before the call. The
    // events are processed at once so that focused() reads the focus after the move.
    void press_tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The name of the named control holding the keyboard focus.
    QString focused() const {
        // Qt gives its internal child widgets names that begin with qt_, such as the line edit
        // inside a spin box. The climb through the parents passes over these and over unnamed
        // widgets, so a compound control is reported under its own name.
        for (QWidget* widget = QApplication::focusWidget(); widget;
             widget = widget->parentWidget()) {
            if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(u"qt_")) {
                return widget->objectName();
            }
        }
        // An empty name means that nothing has the focus, or that no widget up to the window has a
        // usable name.
        return {};
    }
    // The controls Tab visits from first on, each once, until it comes back to first.
    QStringList tab_round(QWidget& surface, const char* first) {
        test_support::control(surface, QString::fromUtf8(first)).setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QStringList visited{focused()};
        // The limit ends the round when the focus never comes back to first, as when it is stuck
        // in one control. The list returned then differs from the expected one and the test fails
        // instead of hanging.
        for (int presses = 0; presses < 100; ++presses) {
            press_tab();
            if (focused() == visited.front()) break;
            // A press that leaves the focus in the same named control adds nothing. A control met
            // again after another one is listed again, so a wrong loop shows up in the comparison.
            if (focused() != visited.back()) visited << focused();
        }
        return visited;
    }
    void show_record_panel() { menu("浏览数据"); }
    void show_query_panel() { menu("查询数据"); }
    // 数据导入, keeping the summary.
    void show_import_panel() {
        // The answer has to be ready before the command, which asks during the menu call whether
        // to empty the summary. Taking the messages afterwards keeps them out of a later check.
        dialogs_.answer(ui::Answer::no);
        menu("数据导入");
        dialogs_.take_messages();
    }
    // 导出上报数据库 hides the welcome label and nothing else.
    void hide_welcome() {
        dialogs_.answer_ok();
        menu("导出上报数据库");
        dialogs_.take_messages();
    }
};

// Which panels show: the welcome label, the record panel's groups, 确  认 (its own state, seen
// only with its group), the query panel, the import panel.
struct Panels {
    bool welcome;
    bool record;
    bool confirm;
    bool query;
    bool import;
    friend bool operator==(const Panels&, const Panels&) = default;
    // GoogleTest finds this function by argument-dependent lookup and uses it when a comparison
    // fails, so the flags are printed by name.
    friend void PrintTo(const Panels& p, std::ostream* out) {
        *out << "{welcome " << p.welcome << ", record " << p.record << ", confirm " << p.confirm
             << ", query " << p.query << ", import " << p.import << "}";
    }
};

enum class Switch { record, query, import, hide_welcome };

struct PanelCase {
    // The name becomes the suffix of the test's name, so it must be unique in the list and made of
    // letters, digits and underscores.
    const char* name;
    std::vector<Switch> switches;
    Panels expected;
};

class PanelSwitchingTest : public WindowPanelsTest,
                           public ::testing::WithParamInterface<PanelCase> {
protected:
    // One control stands for each panel, and the expectations check that the panel's other parts
    // agree with it. A panel shown in part therefore fails here, before the flags are compared.
    Panels panels() {
        const bool record = control("分组框1").isVisible();
        for (const char* group : {"分组框2", "分组框3", "分组框5", "分组框6"}) {
            EXPECT_EQ(control(group).isVisible(), record) << group;
        }
        const bool import = control("标签43").isVisible();
        for (const char* part : {"编辑框35", "按钮2"}) {
            EXPECT_EQ(control(part).isVisible(), import) << part;
        }
        auto& confirm = control("按钮5");
        // isVisible() also depends on the parents, while isHidden() tells the button's own state.
        // With the record panel hidden, the button can be not hidden and still not visible.
        EXPECT_EQ(confirm.isVisible(), record && !confirm.isHidden());
        return {control("标签44").isVisible(), record, !confirm.isHidden(),
                control("分组框7").isVisible(), import};
    }
};

TEST_P(PanelSwitchingTest, ShowsThePanelsOfTheLastSwitch) {
    for (const Switch step : GetParam().switches) {
        switch (step) {
            case Switch::record:
                show_record_panel();
                break;
            case Switch::query:
                show_query_panel();
                break;
            case Switch::import:
                show_import_panel();
                break;
            case Switch::hide_welcome:
                hide_welcome();
                break;
        }
    }
    // The state is compared once, after the last step, so a case says nothing about the states in
    // between.
    EXPECT_EQ(panels(), GetParam().expected);
}

using enum Switch;
// Opening the query panel hides neither the welcome label nor the record panel, while a display
// hides the query panel. In import_after_display, confirm stays true though record is false: the
// import hides the groups and leaves the button's own state as the display set it.
INSTANTIATE_TEST_SUITE_P(
    Switches, PanelSwitchingTest,
    ::testing::Values(
        PanelCase{"start", {}, {true, false, false, false, false}},
        PanelCase{"display", {record}, {false, true, true, false, false}},
        PanelCase{"query", {query}, {true, false, false, true, false}},
        PanelCase{"query_after_display", {record, query}, {false, true, true, true, false}},
        PanelCase{"display_after_query", {query, record}, {false, true, true, false, false}},
        PanelCase{
            "import_after_display", {record, query, import}, {false, false, true, false, true}},
        PanelCase{"import_at_start", {import}, {false, false, false, false, true}},
        PanelCase{"display_after_import", {import, record}, {false, true, true, false, false}},
        PanelCase{"query_after_import", {import, query}, {false, false, false, true, true}},
        PanelCase{"hide_welcome", {hide_welcome}, {false, false, false, false, false}},
        PanelCase{
            "hide_welcome_after_query", {query, hide_welcome}, {false, false, false, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowPanelsTest, ADisplayPutsTheStepButtonsBackInTheirPlaces) {
    // The two buttons start in each other's places, so a display that left them alone would fail
    // both checks below.
    control("按钮3").move(116, 234);
    control("按钮4").move(46, 234);
    show_record_panel();
    EXPECT_EQ(control("按钮3").geometry(), QRect(46, 234, 48, 32));
    EXPECT_EQ(control("按钮4").geometry(), QRect(116, 234, 48, 32));
}

TEST_F(WindowPanelsTest, TheQueryPanelLiesOverTheRecordPanel) {
    show_record_panel();
    show_query_panel();
    auto& query = control("分组框7");
    // childAt() gives the topmost visible child at a point, which shows the stacking order where
    // the panels overlap. QRect::bottomRight() is still inside the rectangle, so both corners
    // belong to the box.
    for (const QPoint point :
         {query.rect().topLeft(), query.rect().center(), query.rect().bottomRight()}) {
        QWidget* surface = window_.centralWidget();
        QWidget* seen = surface->childAt(query.mapTo(surface, point));
        ASSERT_NE(seen, nullptr);
        // The point may hit a control inside the query box rather than the box itself; both count
        // as the query panel.
        EXPECT_TRUE(seen == &query || query.isAncestorOf(seen)) << seen->objectName().toStdString();
    }
}

// Pixels drawn in a colour, also where the edges of the letters blend it with the background.
int pixels_in_colour(const QImage& image, QRect area, const QColor& colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Blending with a white or grey background lowers the saturation but keeps the hue.
            // Green (0, 128, 0) has hue 120, so hues 110 to 130 count; blended half with white it
            // still has a saturation of about 85 and passes. Greys have no hue, and their
            // saturation of 0 rules them out.
            if (pixel.hsvSaturation() > 80 && std::abs(pixel.hsvHue() - colour.hsvHue()) <= 10) {
                ++count;
            }
        }
    }
    return count;
}

// Counts pixels of whatever hue, with a lower limit than pixels_in_colour, so that a faint tint is
// noticed too. Black, white and grey have saturation 0.
int coloured_pixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y).hsvSaturation() > 40) ++count;
        }
    }
    return count;
}

TEST_F(WindowPanelsTest, DrawsTheGroupCaptionsInTheirColoursAndTheLabelsInBlack) {
    // The display comes first because it would hide the query panel again. The overlap does no
    // harm, since grab() renders each group by itself.
    show_record_panel();
    show_query_panel();
    const QColor green(0, 128, 0);
    const QColor purple(128, 0, 128);
    const std::pair<const char*, QColor> groups[] = {{"分组框1", green}, {"分组框2", green},
                                                     {"分组框3", green}, {"分组框5", green},
                                                     {"分组框6", green}, {"分组框7", purple}};
    for (const auto& [name, colour] : groups) {
        SCOPED_TRACE(name);
        auto& group = control(name);
        EXPECT_EQ(group.palette().color(QPalette::WindowText), colour);
        const QImage image = group.grab().toImage();
        // The strip is one line of text high, which keeps the count to the top of the group, where
        // its caption is drawn.
        const QRect caption_strip(0, 0, image.width(), group.fontMetrics().height());
        EXPECT_GT(pixels_in_colour(image, caption_strip, colour), 20);
        // A child widget inherits its parent's palette, so a label without a colour of its own
        // would be drawn in the caption's colour.
        for (QLabel* label : group.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QImage text = label->grab().toImage();
            EXPECT_EQ(coloured_pixels(text, text.rect()), 0) << label->text().toStdString();
            // An empty image would also have no coloured pixels; this makes sure that there was
            // something to count.
            EXPECT_GT(text.width() * text.height() - coloured_pixels(text, text.rect()), 0);
        }
    }
}

// The record panel as built, before a display disables its boxes, on a surface of its own.
class RecordPanelFocusTest : public WindowPanelsTest {
protected:
    RecordPanelFocusTest() {
        surface_.resize(782, 610);
        for (QGroupBox* group : record_panel_.groups()) group->show();
        // Every display shows 确  认.
        record_panel_.confirm_button()->show();
        // Keyboard focus needs an active window, so tab_round() can work only after this.
        test_support::show_and_activate(surface_);
    }

    // Declared before the panel, which is built on it, so the surface exists first and is
    // destroyed last.
    QWidget surface_;
    RecordPanel record_panel_{&surface_, clock_};
};

TEST_F(RecordPanelFocusTest, TabVisitsTheRecordPanelGroupByGroupRowByRow) {
    // The numbers in the names do not follow the order on the screen: 编辑框3 comes before 编辑框2, and
    // 编辑框33 before 编辑框29. Tab on 按钮5 leads back to 组合框1, which ends the round.
    const QStringList expected{
        "组合框1",  "日期框1",  "编辑框1",  "编辑框3",  "编辑框2",  "组合框7",  "组合框4",
        "编辑框4",  "编辑框11", "组合框6",  "编辑框5",  "编辑框8",  "编辑框6",  "编辑框9",
        "编辑框7",  "编辑框10", "编辑框12", "编辑框13", "编辑框14", "编辑框15", "编辑框16",
        "编辑框17", "编辑框18", "编辑框19", "编辑框20", "编辑框22", "编辑框26", "编辑框27",
        "编辑框28", "编辑框31", "编辑框32", "编辑框33", "编辑框29", "编辑框30", "编辑框34",
        "按钮3",    "按钮4",    "按钮5"};
    EXPECT_THAT(tab_round(surface_, "组合框1"), ElementsAreArray(expected));
}

TEST_F(WindowPanelsTest, TabVisitsTheQueryPanelFromNameToCodeToItsButton) {
    show_query_panel();
    // No display came before, so the record panel is hidden and Tab passes over its controls.
    EXPECT_THAT(tab_round(window_, "编辑框36"),
                ElementsAreArray({"编辑框36", "编辑框37", "按钮1"}));
}

}  // namespace
}  // namespace inspection::kgsummary
