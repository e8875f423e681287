/*
 * Checks laid-out Qt widgets against rows, lists and rules that a test supplies. Controls are
 * found by object name, and their rectangles are mapped to the one widget surface_of returns, so
 * that controls nested in different groups can be compared directly. Mismatches are mostly
 * recorded as non-fatal gtest expectations, so one run can show several of them. Captions are
 * measured by the text drawn and not by the widget holding it: caption_lines and title_of work out
 * those rectangles, and expect_inside_and_apart compares them with the other controls.
 */
#include "bureau_windows/window_layout.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <string>
#include <utility>

#include "support/qt_printers.h"
#include "support/widget_driver.h"

namespace inspection::bureau_windows {

namespace {

QWidget& named(QMainWindow& window, const char* name) {
    return test_support::control(window, QString::fromUtf8(name));
}

// Recurses through submenus, keeping the order of the actions. A failed check is only recorded, so
// the item is still listed.
std::vector<MenuItem> items_of(const QList<QAction*>& actions) {
    std::vector<MenuItem> items;
    for (QAction* action : actions) {
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
        EXPECT_FALSE(action->text().contains(u'&')) << action->text().toStdString();
        // An action without a menu and one with an empty menu both give an empty submenu, so a
        // comparison cannot tell them apart.
        items.push_back(
            {action->text(), action->isEnabled(),
             action->menu() ? items_of(action->menu()->actions()) : std::vector<MenuItem>{}});
    }
    return items;
}

}  // namespace

QWidget* surface_of(QMainWindow& window) {
    if (auto* scroller = qobject_cast<QScrollArea*>(window.centralWidget())) {
        // Coordinates taken on the scrolled widget do not change with the scroll position.
        return scroller->widget();
    }
    return window.centralWidget();
}

const QStringList& song_families() {
    // expect_type compares the whole list, so the order and number of the families matter, not
    // just the first.
    static const QStringList families{QStringLiteral("宋体"), QStringLiteral("SimSun"),
                                      QStringLiteral("Noto Sans CJK SC"),
                                      QStringLiteral("WenQuanYi Zen Hei")};
    return families;
}

// Any other kind, a combo box for instance, gives an empty string.
QString shown_caption(QWidget& widget) {
    if (auto* group = qobject_cast<QGroupBox*>(&widget)) return group->title();
    if (auto* button = qobject_cast<QPushButton*>(&widget)) return button->text();
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget)) return edit->text();
    return {};
}

bool is_control(const QWidget& widget) {
    // Qt names inner parts this way, such as the line edit inside a date edit, which would
    // otherwise count as a QLineEdit.
    if (widget.objectName().startsWith(QLatin1String("qt_"))) return false;
    for (const char* kind :
         {"QLabel", "QLineEdit", "QComboBox", "QDateEdit", "QGroupBox", "QPushButton"}) {
        if (widget.inherits(kind)) return true;
    }
    return false;
}

void expect_type(const QWidget& widget, Type type, const QWidget& window) {
    const QFont font = widget.font();
    switch (type.face) {
        case Type::unchecked:
            break;
        case Type::song:
            // families() is the list the font asks for, not the face found for it, so this holds
            // on a machine that lacks these fonts.
            EXPECT_EQ(font.families(), song_families());
            EXPECT_EQ(font.pixelSize(), type.pixel_size);
            break;
        case Type::system:
            EXPECT_EQ(font.family(), QApplication::font().family());
            // Were the application's own font one of the song faces, the equality above could not
            // tell the two cases apart.
            EXPECT_FALSE(song_families().contains(font.family()));
            EXPECT_EQ(font.pixelSize(), type.pixel_size);
            break;
        case Type::window:
            // Compares the fonts whole, size and weight included; pixel_size plays no part here.
            EXPECT_EQ(font, window.font());
            break;
    }
}

void expect_placed(QMainWindow& window, const PlacedControl& expected, bool on_parent) {
    SCOPED_TRACE(expected.name);
    QWidget* surface = surface_of(window);
    QWidget& widget = named(window, expected.name);
    EXPECT_TRUE(widget.inherits(expected.kind));
    QWidget* parent = expected.parent ? &named(window, expected.parent) : surface;
    if (on_parent) {
        EXPECT_EQ(widget.parentWidget(), parent);
    }
    // Both sides are in surface coordinates: with the parent at (20, 30), a row's rectangle at (5,
    // 6) is expected at (25, 36), whichever widget is the real parent.
    EXPECT_EQ(QRect(widget.mapTo(surface, QPoint(0, 0)), widget.size()),
              expected.rect.translated(parent->mapTo(surface, QPoint(0, 0))));
    EXPECT_EQ(widget.isEnabled(), expected.enabled);
    EXPECT_EQ(!widget.isHidden(), expected.shown_at_start);
    if (expected.caption) {
        EXPECT_EQ(shown_caption(widget), QString::fromUtf8(expected.caption));
    }
    expect_type(widget, expected.type, window);
}

void expect_only_shown(QMainWindow& window, const QString& name) {
    QWidget& shown = test_support::control(window, name);
    EXPECT_TRUE(shown.isVisible()) << name.toStdString();
    // The search goes through all depths, so a visible group around the named control, or a
    // visible child inside it, fails too. The window must already be shown, as isVisible() is
    // false before that.
    for (QWidget* widget : surface_of(window)->findChildren<QWidget*>()) {
        if (widget != &shown) {
            EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
        }
    }
}

void expect_drop_down(QMainWindow& window, const QString& name, const QStringList& items) {
    SCOPED_TRACE(name.toStdString());
    auto& box = test_support::control<QComboBox>(window, name);
    QStringList shown;
    for (int i = 0; i < box.count(); ++i) shown << box.itemText(i);
    EXPECT_EQ(shown, items);
    // A combo box without placeholder text selects its first item by itself when filled, so -1
    // holds only if the choice was cleared afterwards.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_FALSE(box.isEditable());
}

// gtest finds this through the argument's namespace, so it has to stay in the same one as
// MenuItem.
void PrintTo(const MenuItem& item, std::ostream* out) {
    *out << item.text.toStdString() << (item.enabled ? "" : " (disabled)");
    if (!item.submenu.empty()) *out << " with " << item.submenu.size() << " items";
}

std::vector<MenuItem> menu_bar(QMainWindow& window) {
    return items_of(window.menuBar()->actions());
}

MenuItem season_menu() {
    return {QStringLiteral("年检工作"),
            true,
            {{QStringLiteral("批量导入…"), true, {}},
             {QStringLiteral("上报情况"), true, {}},
             {QStringLiteral("数据检查"), true, {}},
             {QStringLiteral("年度对比"), true, {}},
             {QStringLiteral("生成报告…"), true, {}},
             {QStringLiteral("总览"), true, {}},
             {QStringLiteral("年检记录"), true, {}}}};
}

// A text of "%1年" gives eight items, "2015年" to "2022年".
std::vector<MenuItem> year_items(const QString& text) {
    std::vector<MenuItem> items;
    for (int year = 2015; year <= 2022; ++year) items.push_back({text.arg(year), true, {}});
    return items;
}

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

// bottom() is the last row inside a rectangle, so a rectangle of rows 0 to 19 and one starting at
// row 20 do not overlap.
bool vertically_overlap(QRect a, QRect b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

std::vector<QRect> caption_lines(const QLabel& label, QWidget* surface) {
    std::vector<QRect> lines;
    const QStringList texts = label.text().split(u'\n');
    // split() returns one empty string for an empty text, so the divisor is at least 1.
    const int share = label.height() / int(texts.size());
    // pixelSize() is -1 for a font set in points; the label's font must be set in pixels.
    const int size = label.font().pixelSize();
    for (int i = 0; i < texts.size(); ++i) {
        const int width = label.fontMetrics().horizontalAdvance(texts[i]);
        const int left = (label.alignment() & Qt::AlignRight) ? label.width() - width : 0;
        // A label 40 high with two lines at 14 pixels has shares of 20, so the lines start at 3
        // and 23.
        const QPoint corner(left, i * share + (share - size) / 2);
        lines.emplace_back(label.mapTo(surface, corner), QSize(width, size));
    }
    return lines;
}

QRect title_of(QGroupBox& group, QWidget* surface) {
    // QGroupBox's initStyleOption is protected, so the fields the style reads are filled in here.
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

void expect_inside_and_apart(QMainWindow& window, const QStringList& groups) {
    QWidget* surface = surface_of(window);
    std::vector<std::pair<std::string, QRect>> placed;
    for (const QString& name : groups) {
        auto& group = test_support::control<QGroupBox>(window, name);
        placed.emplace_back("caption of " + name.toStdString(), title_of(group, surface));
        // Leaves out the outermost pixel on each side, where the frame runs.
        const QRect inside = group.rect().adjusted(1, 1, -1, -1);
        const QRect inside_on_surface(group.mapTo(surface, inside.topLeft()), inside.size());
        for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A label counts by its lines alone: its widget may reach over a neighbour as long as
            // its text does not.
            if (auto* label = qobject_cast<QLabel*>(child)) {
                for (const QRect& line : caption_lines(*label, surface)) {
                    EXPECT_TRUE(inside_on_surface.contains(line)) << label->text().toStdString();
                    placed.emplace_back(label->text().toStdString(), line);
                }
                continue;
            }
            EXPECT_TRUE(inside.contains(child->geometry())) << child->objectName().toStdString();
            // A nested group must lie inside, but is not compared with the rest, since it would
            // intersect its own contents. Those are checked only if the group is itself in the
            // list.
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

QImage picture_of(QWidget& widget, QRect area) {
    // One format without alpha lets two pictures be compared by their colours.
    return widget.grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

int text_room(const QLineEdit& box) {
    constexpr int line_edit_margin = 2;
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const QMargins margins = box.textMargins();
    // Contents 60 pixels wide with no text margins leave 60 - 2 * 2 = 56 for the text.
    return contents.width() - margins.left() - margins.right() - 2 * line_edit_margin;
}

void expect_six_digits_whole(QWidget& window, const QStringList& boxes) {
    for (const QString& name : boxes) {
        SCOPED_TRACE(name.toStdString());
        auto* box = window.findChild<QLineEdit*>(name);
        // A missing box ends the whole check here, leaving the later names unmeasured.
        ASSERT_NE(box, nullptr);
        EXPECT_GE(text_room(*box), box->fontMetrics().horizontalAdvance(QStringLiteral("999999")))
            << "a box " << box->width() << " pixels wide";
    }
}

}  // namespace inspection::bureau_windows
