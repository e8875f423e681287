#pragma once

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Helpers of the window-layout checks of the three programs: tables of placed controls, their
// fonts, their menus, and the rules that hold where the rectangles are the panels' own.
namespace inspection::bureau_windows {

// The widget a window places its controls on: its central widget, or the widget that a central
// scroll area scrolls.
QWidget* surface_of(QMainWindow& window);

// 宋体 and the faces that stand in for it where it is missing.
const QStringList& song_families();

// The text a control shows as its caption: a group's title, a button's, label's or box's text.
QString shown_caption(QWidget& widget);
// A control the window places, not one of the inner parts Qt builds them of.
bool is_control(const QWidget& widget);

// The type of a control: 宋体 at a pixel size, the system's face at a pixel size, or the window's
// own font; or not checked.
struct Type {
    enum Face { unchecked, song, system, window } face = unchecked;
    int pixel_size = 0;
};
void expect_type(const QWidget& widget, Type type, const QWidget& window);

// A control the window's given layout places: its rectangle is in its parent's coordinates.
struct PlacedControl {
    const char* name;
    const char* kind;
    const char* parent;  // nullptr: the window itself
    QRect rect;
    const char* caption;  // nullptr: not checked
    bool enabled;
    bool shown_at_start;  // its own state: a control in a hidden group is still "shown"
    Type type = {};
};
// The control stands where its row says and as it says. A control that may not lie on its
// parent (it is drawn beyond its parent's edges) is placed at the same place of the window.
void expect_placed(QMainWindow& window, const PlacedControl& expected, bool on_parent = true);

// Of everything on the window only the named control shows.
void expect_only_shown(QMainWindow& window, const QString& name);

// The drop-down offers the items, nothing chosen, and takes no free text.
void expect_drop_down(QMainWindow& window, const QString& name, const QStringList& items);

// A menu item: its text, whether it is enabled, and the items of its submenu.
struct MenuItem {
    QString text;
    bool enabled;
    std::vector<MenuItem> submenu;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};
void PrintTo(const MenuItem& item, std::ostream* out);
// The menu bar as items, its menus as their submenus; checks on the way that no item has a
// shortcut or an accelerator (&) in its text.
std::vector<MenuItem> menu_bar(QMainWindow& window);
// The menu 年检工作 both bureau programs show after their own, every item enabled.
MenuItem season_menu();

// The items 2015 to 2022 of the year archives; %1 in the text is the year.
std::vector<MenuItem> year_items(const QString& text);

// The labels lying directly in a group, their texts, and the one with a text.
std::vector<QLabel*> labels_in(QWidget& group);
QStringList texts_of(const std::vector<QLabel*>& labels);
QLabel* label_with_text(QWidget& group, const QString& text);

bool vertically_overlap(QRect a, QRect b);
// Where the lines of a caption are drawn, in the coordinates of surface: its lines share its
// height equally, each as high as the font's pixel size around the middle of its share.
std::vector<QRect> caption_lines(const QLabel& label, QWidget* surface);
// Where the style draws a group's caption, in the coordinates of surface.
QRect title_of(QGroupBox& group, QWidget* surface);
// Each control and each line of a caption in the groups stays inside its group, and none lies
// over another or over a group's caption: the rules where the rectangles are the panels' own.
void expect_inside_and_apart(QMainWindow& window, const QStringList& groups);

// The width a line edit leaves its text: the contents the style gives it inside its frame, less
// its text margins and the margin of two pixels Qt's line edit keeps either side of its text.
int text_room(const QLineEdit& box);
// Six digits show whole in each of the named line edits, in their own font.
void expect_six_digits_whole(QWidget& window, const QStringList& boxes);

// What an area of a widget shows.
QImage picture_of(QWidget& widget, QRect area);

}  // namespace inspection::bureau_windows
