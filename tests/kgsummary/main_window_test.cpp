// The window of kgsummary as it starts: caption, place, fonts, controls, menus, and the commands
// of the window itself, 查询数据 and 退出系统.
#include <gmock/gmock.h>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <set>

#include "kgsummary_window_fixture.h"
#include "support/event_loop.h"

namespace inspection::kgsummary {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

const QStringList font_families{QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("WenQuanYi Zen Hei")};

const Message exit_question{QStringLiteral("请保存数据后退出！是否要退出？"), QString(),
                            ui::Buttons::yes_no};

QString shown_caption(QWidget& widget) {
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
    if (auto* button = qobject_cast<QPushButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
    return {};
}

// A control the window places, not one of the inner parts Qt builds them of.
bool is_control(const QWidget& widget) {
    if (widget.objectName().startsWith(QLatin1String("qt_"))) return false;
    for (const char* kind :
         {"QLabel", "QLineEdit", "QComboBox", "QDateEdit", "QGroupBox", "QPushButton"}) {
        if (widget.inherits(kind)) return true;
    }
    return false;
}

// Labels lying directly in a group box.
std::vector<QLabel*> labels_in(QWidget& group) {
    const QList<QLabel*> found = group.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

QStringList texts_of(const std::vector<QLabel*>& labels) {
    QStringList texts;
    for (const QLabel* label : labels) texts << label->text();
    return texts;
}

QLabel* label_with_text(QWidget& group, const QString& text) {
    for (QLabel* label : labels_in(group)) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

TEST_F(KgsummaryWindowTest, StandsAtItsPlaceWithItsCaption) {
    EXPECT_EQ(window_.geometry(), QRect(50, 50, 782, 635));
    EXPECT_EQ(window_.windowTitle(), QStringLiteral("青岚市教育局幼儿园年检汇总系统Ver2.0") +
                                         QString(10, u' ') +
                                         QStringLiteral("技术支持：青岚市教育局信息中心"));
}

struct PlacedControl {
    const char* name;
    const char* kind;
    const char* parent;  // nullptr: the window itself
    QRect rect;
    const char* caption;
    bool shown_at_start;  // its own state: a control in a hidden group is still "shown"
};

TEST_F(KgsummaryWindowTest, PlacesTheGivenControlsInTheirStartState) {
    const PlacedControl controls[] = {
        {"标签44", "QLabel", nullptr, {88, 153, 600, 199}, nullptr, true},
        {"分组框1", "QGroupBox", nullptr, {46, 7, 685, 121}, "幼儿园基础信息", false},
        {"分组框2", "QGroupBox", nullptr, {46, 135, 685, 153}, "院所基本情况", false},
        {"分组框3", "QGroupBox", nullptr, {46, 294, 384, 274}, "教职工情况", false},
        {"分组框5", "QGroupBox", "分组框3", {156, 10, 220, 248}, "专任教师数及职称结构", true},
        {"分组框6", "QGroupBox", nullptr, {437, 294, 294, 274}, "收费标准及其他", false},
        {"按钮3", "QPushButton", "分组框6", {80, 234, 48, 32}, "下一个", true},
        {"按钮4", "QPushButton", "分组框6", {150, 234, 48, 32}, "上一个", true},
        {"按钮5", "QPushButton", "分组框6", {221, 234, 48, 32}, "确  认", false},
        {"分组框7", "QGroupBox", nullptr, {250, 195, 288, 176}, "幼儿园查询", false},
        {"编辑框36", "QLineEdit", "分组框7", {100, 70, 88, 32}, "", true},
        {"编辑框37", "QLineEdit", "分组框7", {100, 112, 88, 32}, "", true},
        {"按钮1", "QPushButton", "分组框7", {216, 84, 48, 32}, "确定", true},
        {"标签43", "QLabel", nullptr, {102, 226, 204, 32}, "请选择导入的数据文件", false},
        {"编辑框35", "QLineEdit", nullptr, {109, 283, 456, 37}, "", false},
        {"按钮2", "QPushButton", nullptr, {581, 285, 107, 35}, "选择确定", false},
    };
    for (const PlacedControl& expected : controls) {
        SCOPED_TRACE(expected.name);
        QWidget& widget = control(expected.name);
        EXPECT_TRUE(widget.inherits(expected.kind));
        QWidget* parent = expected.parent ? &control(expected.parent) : window_.centralWidget();
        EXPECT_EQ(widget.parentWidget(), parent);
        EXPECT_EQ(widget.geometry(), expected.rect);
        EXPECT_TRUE(widget.isEnabled());
        EXPECT_EQ(!widget.isHidden(), expected.shown_at_start);
        if (expected.caption) {
            EXPECT_EQ(shown_caption(widget), QString::fromUtf8(expected.caption));
        }
    }
    for (QWidget* widget : window_.centralWidget()->findChildren<QWidget*>()) {
        if (widget->isVisible()) {
            EXPECT_EQ(widget, &control("标签44")) << widget->objectName().toStdString();
        }
    }
}

TEST_F(KgsummaryWindowTest, WelcomesInFiveLines) {
    EXPECT_EQ(control<QLabel>("标签44").text(),
              QString(13, u' ') +
                  QStringLiteral("欢迎使用\n\n青岚市教育局幼儿园年检填报汇总系统\n\n") +
                  QString(12, u' ') + QStringLiteral("教育局专版\n"));
}

// The font every control should have: a pixel size, or nothing for the window's own font.
std::optional<int> expected_font_size(QWidget& widget) {
    static const std::map<QString, int> sizes{{QStringLiteral("标签44"), 35},
                                              {QStringLiteral("标签43"), 19},
                                              {QStringLiteral("编辑框35"), 19},
                                              {QStringLiteral("按钮2"), 19},
                                              {QStringLiteral("按钮4"), 12}};
    const QString name = widget.objectName();
    if (sizes.count(name)) return sizes.at(name);
    if (widget.inherits("QGroupBox") || name == QStringLiteral("按钮3") ||
        name == QStringLiteral("按钮5")) {
        return std::nullopt;
    }
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text().startsWith(QStringLiteral("其中：\n"))) return 12;
        if (label->parentWidget()->objectName() == QStringLiteral("分组框7") &&
            label->text().startsWith(QStringLiteral("幼儿园"))) {
            return std::nullopt;
        }
    }
    return 16;
}

TEST_F(KgsummaryWindowTest, GivesEveryControlItsFont) {
    EXPECT_EQ(window_.font().families(), font_families);
    EXPECT_EQ(window_.font().pixelSize(), 12) << "宋体 at 9 points";
    int small_captions = 0;
    int window_fonts = 0;
    for (QWidget* widget : window_.centralWidget()->findChildren<QWidget*>()) {
        if (!is_control(*widget)) continue;
        SCOPED_TRACE(widget->objectName().toStdString() + " " +
                     shown_caption(*widget).toStdString());
        const std::optional<int> size = expected_font_size(*widget);
        if (size) {
            EXPECT_EQ(widget->font().pixelSize(), *size);
            EXPECT_EQ(widget->font().families(), font_families);
            if (*size == 12 && widget->inherits("QLabel")) ++small_captions;
        } else {
            EXPECT_EQ(widget->font(), window_.font());
            ++window_fonts;
        }
    }
    EXPECT_EQ(small_captions, 4 + 6) << "the two-line captions 其中：";
    EXPECT_EQ(window_fonts, 6 + 2 + 2) << "groups, 下一个 and 确  认, the query captions";
}

TEST_F(KgsummaryWindowTest, OffersTheDropDownItemsWithNothingChosen) {
    const std::pair<const char*, QStringList> lists[] = {
        {"组合框1",
         {"市直", "甲区", "乙区", "丙开发区", "丁特区", "戊市", "己县", "庚县", "辛县", "壬县",
          "癸县"}},
        {"组合框7", {"合格", "基本合格", "不合格"}},
        {"组合框4", {"县城及以上", "乡镇中心幼儿园", "其他"}},
        {"组合框6",
         {"省级示范幼儿园", "市级示范幼儿园", "一级（县市区示范）园", "二级幼儿园", "三级幼儿园",
          "未评等级幼儿园"}},
    };
    for (const auto& [name, items] : lists) {
        SCOPED_TRACE(name);
        auto& box = control<QComboBox>(name);
        QStringList shown;
        for (int i = 0; i < box.count(); ++i) shown << box.itemText(i);
        EXPECT_EQ(shown, items);
        EXPECT_EQ(box.currentIndex(), -1);
        EXPECT_FALSE(box.isEditable());
        EXPECT_TRUE(box.isEnabled());
    }
    auto& date = control<QDateEdit>("日期框1");
    EXPECT_TRUE(date.isEnabled());
    EXPECT_EQ(date.date(), clock_.today());
}

// A row of a group: pairs of caption and control, left to right.
using Row = std::vector<std::pair<const char*, const char*>>;

struct GroupLayout {
    const char* group;
    std::vector<Row> rows;
};

const std::vector<GroupLayout>& record_panel_layout() {
    static const std::vector<GroupLayout> layout{
        {"分组框1",
         {{{"所属县市区", "组合框1"}, {"开办时间", "日期框1"}},
          {{"幼儿园名称", "编辑框1"}, {"办学许可证号", "编辑框3"}},
          {{"幼儿园编码", "编辑框2"}, {"年检结果", "组合框7"}}}},
        {"分组框2",
         {{{"性质", "组合框4"}, {"幼儿总数", "编辑框4"}, {"班级数", "编辑框11"}},
          {{"级别", "组合框6"}, {"大班人数", "编辑框5"}, {"全园女生数", "编辑框8"}},
          {{"总占地面积(㎡)", "编辑框38"},
           {"总建筑面积(㎡)", "编辑框39"},
           {"中班人数", "编辑框6"},
           {"享受普惠服务数", "编辑框9"}},
          {{"总户外活动场地（㎡）", "编辑框40"},
           {"小班(含托班)人数", "编辑框7"},
           {"进城务工子女数", "编辑框10"}}}},
        {"分组框3",
         {{{"教职工总数", "编辑框12"}},
          {{"其中：\n财政供给人数", "编辑框13"}},
          {{"保育员总数", "编辑框14"}},
          {{"其中：\n具有保育资格人数", "编辑框15"}},
          {{"园长总数", "编辑框16"}},
          {{"其中：\n具有园长资格人数", "编辑框17"}},
          {{"其他人员总数", "编辑框18"}},
          {{"其中：\n安保人员人数", "编辑框19"}}}},
        {"分组框5",
         {{{"专任教师总数", "编辑框20"}},
          {{"其中：\n持幼教教师资格证人数", "编辑框22"}},
          {{"其中：\n具有教师资格证人数", "编辑框21"}},
          {{"其中：\n中学高级职称人数", "编辑框23"}},
          {{"其中：\n幼教（含小教）高级职称人数", "编辑框24"}},
          {{"其中：\n幼教(含小教)一级及以下人数", "编辑框25"}},
          {{"其中：\n无评职称人数", "编辑框26"}}}},
        {"分组框6",
         {{{"批准文号及标准", "编辑框27"}},
          {{"保育费", "编辑框28"}, {"生活费", "编辑框31"}},
          {{"校车数量", "编辑框32"}, {"自购校车乘车费", "编辑框33"}},
          {{"具体地址", "编辑框29"}},
          {{"法人代表", "编辑框30"}},
          {{"联系电话", "编辑框34"}}}},
        {"分组框7", {{{"幼儿园名称", "编辑框36"}}, {{"幼儿园编码", "编辑框37"}}}},
    };
    return layout;
}

TEST_F(KgsummaryWindowTest, StartsWithEmptyBoxesAndTheGivenOnesDisabled) {
    const std::set<QString> disabled{"编辑框21", "编辑框23", "编辑框24", "编辑框25",
                                     "编辑框38", "编辑框39", "编辑框40"};
    int boxes = 0;
    for (const GroupLayout& layout : record_panel_layout()) {
        for (const Row& row : layout.rows) {
            for (const auto& [caption, name] : row) {
                if (!QString::fromUtf8(name).startsWith(QStringLiteral("编辑框"))) continue;
                SCOPED_TRACE(name);
                auto& box = control<QLineEdit>(name);
                EXPECT_EQ(box.isEnabled(), !disabled.count(QString::fromUtf8(name)));
                EXPECT_TRUE(box.text().isEmpty());
                EXPECT_FALSE(box.isHidden());
                ++boxes;
            }
        }
    }
    EXPECT_EQ(boxes, 40 - 1) << "编辑框1 to 编辑框40 but the import panel's 编辑框35";
}

bool vertically_overlap(QRect a, QRect b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

// Where the lines of a caption are drawn, in the coordinates of surface: its lines share its
// height equally, each as high as the font's pixel size around the middle of its share.
std::vector<QRect> caption_lines(const QLabel& label, QWidget* surface) {
    std::vector<QRect> lines;
    const QStringList texts = label.text().split(u'\n');
    const int share = label.height() / int(texts.size());
    const int size = label.font().pixelSize();
    for (int i = 0; i < texts.size(); ++i) {
        const int width = label.fontMetrics().horizontalAdvance(texts[i]);
        const int left = (label.alignment() & Qt::AlignRight) ? label.width() - width : 0;
        const QPoint corner(left, i * share + (share - size) / 2);
        lines.emplace_back(label.mapTo(surface, corner), QSize(width, size));
    }
    return lines;
}

// Where the style draws a group's caption, in the coordinates of surface.
QRect title_of(QGroupBox& group, QWidget* surface) {
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QRect title = group.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &group);
    return QRect(group.mapTo(surface, title.topLeft()), title.size());
}

TEST_F(KgsummaryWindowTest, LaysOutEachGroupInRowsOfCaptionsLeftOfTheirControls) {
    for (const GroupLayout& layout : record_panel_layout()) {
        SCOPED_TRACE(layout.group);
        auto& group = control<QGroupBox>(layout.group);
        QStringList captions;
        int previous_row_top = -1;
        for (const Row& row : layout.rows) {
            int previous_right = -1;
            int row_top = -1;
            for (const auto& [caption, name] : row) {
                SCOPED_TRACE(caption);
                captions << QString::fromUtf8(caption);
                QWidget& box = control(name);
                EXPECT_EQ(box.parentWidget(), &group);
                QLabel* label = label_with_text(group, QString::fromUtf8(caption));
                ASSERT_NE(label, nullptr);
                // Every line of the caption stands left of the control; the first beside it.
                const std::vector<QRect> lines = caption_lines(*label, &group);
                EXPECT_TRUE(vertically_overlap(lines.front(), box.geometry()));
                for (const QRect& line : lines) EXPECT_LE(line.right(), box.geometry().left());
                EXPECT_GT(label->geometry().left(), previous_right) << "pairs run left to right";
                previous_right = box.geometry().right();
                if (row_top < 0) row_top = box.geometry().top();
            }
            EXPECT_GT(row_top, previous_row_top) << "rows run top to bottom";
            previous_row_top = row_top;
        }
        if (group.objectName() == QStringLiteral("分组框7")) {
            captions << QStringLiteral("请输入需查询幼儿园名字或编码");
        }
        EXPECT_THAT(texts_of(labels_in(group)), UnorderedElementsAreArray(captions));
    }
}

// Rectangles of the controls inside the groups are the panels' own: each control and each line
// of a caption stays inside its group, and none lies over another or over a group's caption.
TEST_F(KgsummaryWindowTest, KeepsControlsAndCaptionsInsideTheirGroupsAndApart) {
    QWidget* surface = window_.centralWidget();
    for (const char* panel : {"record", "query"}) {
        SCOPED_TRACE(panel);
        const std::vector<const char*> groups =
            panel == std::string("record")
                ? std::vector<const char*>{"分组框1", "分组框2", "分组框3", "分组框5", "分组框6"}
                : std::vector<const char*>{"分组框7"};
        std::vector<std::pair<std::string, QRect>> placed;
        for (const char* name : groups) {
            auto& group = control<QGroupBox>(name);
            placed.emplace_back(std::string("caption of ") + name, title_of(group, surface));
            const QRect inside = group.rect().adjusted(1, 1, -1, -1);
            const QRect inside_on_surface(group.mapTo(surface, inside.topLeft()), inside.size());
            for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (auto* label = qobject_cast<QLabel*>(child)) {
                    for (const QRect& line : caption_lines(*label, surface)) {
                        EXPECT_TRUE(inside_on_surface.contains(line))
                            << label->text().toStdString();
                        placed.emplace_back(label->text().toStdString(), line);
                    }
                    continue;
                }
                EXPECT_TRUE(inside.contains(child->geometry()))
                    << child->objectName().toStdString();
                if (child->inherits("QGroupBox")) continue;
                placed.emplace_back(child->objectName().toStdString(),
                                    QRect(child->mapTo(surface, QPoint(0, 0)), child->size()));
            }
        }
        for (std::size_t i = 0; i < placed.size(); ++i) {
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                if (placed[i].first == placed[j].first) continue;  // lines of one caption
                EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                    << placed[i].first << " and " << placed[j].first;
            }
        }
    }
}

TEST_F(KgsummaryWindowTest, HasThreeMenusWithTheGivenItemsDisabledAndNoShortcuts) {
    using Items = std::vector<std::pair<QString, bool>>;
    const std::vector<std::pair<QString, Items>> expected{
        {QStringLiteral("数据处理"),
         {{"数据导入", true},
          {"年检操作", true},
          {"数据统计", false},
          {"数据处理", false},
          {"退出系统", true}}},
        {QStringLiteral("历年数据"),
         {{"查看2015年数据", true},
          {"查看2016年数据", true},
          {"查看2017年数据", true},
          {"查看2018年数据", true},
          {"查看2019年数据", true},
          {"查看2020年数据", true},
          {"查看2021年数据", true},
          {"查看2022年数据", true}}},
        {QStringLiteral("文件操作"),
         {{"浏览数据", true},
          {"查询数据", true},
          {"修改数据", false},
          {"导出上报数据库", true},
          {"导出汇总Excle表格", true},
          {"导出统计Excle表格", true}}},
    };
    std::vector<std::pair<QString, Items>> menus;
    for (QAction* title : window_.menuBar()->actions()) {
        ASSERT_NE(title->menu(), nullptr);
        Items items;
        for (QAction* item : title->menu()->actions()) {
            items.emplace_back(item->text(), item->isEnabled());
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
            EXPECT_FALSE(item->text().contains(u'&'));
        }
        EXPECT_FALSE(title->text().contains(u'&'));
        menus.emplace_back(title->text(), items);
    }
    EXPECT_EQ(menus, expected);
}

TEST_F(KgsummaryWindowTest, DisabledMenuItemsDoNothing) {
    const QList<QWidget*> widgets = window_.centralWidget()->findChildren<QWidget*>();
    for (const char* item : {"数据统计", "数据处理", "修改数据"}) {
        SCOPED_TRACE(item);
        driver_.trigger_menu_item(QString::fromUtf8(item));
        EXPECT_TRUE(control("标签44").isVisible());
        for (QWidget* widget : widgets) {
            if (widget != &control("标签44")) {
                EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
            }
        }
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

TEST_F(KgsummaryWindowTest, QueryDataRightAfterStartShowsTheQueryPanelOverTheWelcome) {
    driver_.trigger_menu_item(QStringLiteral("查询数据"));
    auto& query = control("分组框7");
    EXPECT_TRUE(query.isVisible());
    EXPECT_TRUE(control("标签44").isVisible()) << "the welcome label stays";
    ASSERT_TRUE(query.geometry().intersects(control("标签44").geometry()));
    // Every point of the query panel shows the panel, not the welcome label beneath,
    for (const QPoint corner : {query.rect().topLeft(), query.rect().bottomRight(),
                                query.rect().center(), QPoint(query.width() - 2, 2)}) {
        QWidget* seen =
            window_.centralWidget()->childAt(query.mapTo(window_.centralWidget(), corner));
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(seen == &query || query.isAncestorOf(seen)) << seen->objectName().toStdString();
    }
    // and none of the welcome text shows through it.
    const auto picture = [](QWidget& widget, QRect area) {
        return widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(picture(*window_.centralWidget(), query.geometry()), picture(query, query.rect()));
    for (const char* name :
         {"分组框1", "分组框2", "分组框3", "分组框6", "标签43", "编辑框35", "按钮2"}) {
        EXPECT_FALSE(control(name).isVisible()) << name;
    }
    EXPECT_TRUE(dialogs_.messages().empty());
}

// What the user sees of the window and its controls: where each is, whether it shows, whether it
// is enabled, its text.
QStringList looks(QMainWindow& window) {
    QStringList seen{window.windowTitle(), QStringLiteral("%1,%2 %3x%4")
                                               .arg(window.x())
                                               .arg(window.y())
                                               .arg(window.width())
                                               .arg(window.height())};
    for (QWidget* widget : window.centralWidget()->findChildren<QWidget*>()) {
        if (!is_control(*widget)) continue;
        QString text = shown_caption(*widget);
        if (auto* box = qobject_cast<QComboBox*>(widget)) text = box->currentText();
        if (auto* date = qobject_cast<QDateEdit*>(widget)) text = date->text();
        const QRect rect = widget->geometry();
        seen << QStringLiteral("%1 %2,%3 %4x%5 shown %6 enabled %7 \"%8\"")
                    .arg(widget->objectName())
                    .arg(rect.x())
                    .arg(rect.y())
                    .arg(rect.width())
                    .arg(rect.height())
                    .arg(widget->isVisible())
                    .arg(widget->isEnabled())
                    .arg(text);
    }
    return seen;
}

TEST_F(KgsummaryWindowTest, ExitSystemAnsweredYesEndsTheEventLoopWithZero) {
    dialogs_.answer(ui::Answer::yes);
    EXPECT_EQ(test_support::exit_code_of(
                  [this] { driver_.trigger_menu_item(QStringLiteral("退出系统")); }),
              0);
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(exit_question));
}

TEST_F(KgsummaryWindowTest, ExitSystemAnsweredNoLeavesTheWindowAsItWas) {
    driver_.trigger_menu_item(QStringLiteral("查询数据"));
    control<QLineEdit>("编辑框36").setText(QStringLiteral("实验"));
    const QStringList before = looks(window_);
    ASSERT_GT(before.size(), 80);
    dialogs_.answer(ui::Answer::no);
    EXPECT_EQ(test_support::exit_code_of(
                  [this] { driver_.trigger_menu_item(QStringLiteral("退出系统")); }),
              99)
        << "the program runs on";
    EXPECT_THAT(dialogs_.take_messages(), ElementsAre(exit_question));
    EXPECT_EQ(looks(window_), before);
    EXPECT_TRUE(window_.isVisible());
}

}  // namespace
}  // namespace inspection::kgsummary
