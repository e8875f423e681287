/*
 * Creates the widgets that panels are put together from, each as a child of the widget passed in,
 * which then owns it. Edit boxes, drop-downs, buttons and captions get the controls' font
 * explicitly, while a group or a label from add_label_before keeps the font it inherits. A
 * coloured group passes its caption colour on to its children through the palette, and the
 * functions that make labels undo that by calling keep_window_text_colour.
 */
#include "common/ui/panel_parts.h"

#include <QApplication>
#include <QPalette>

#include "common/ui/window_font.h"
#include "common/ui/window_style.h"

namespace inspection::ui {

namespace {

// Gap between a label and the control right of it.
constexpr int label_gap = 4;

}  // namespace

QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect,
                     const std::optional<QColor>& caption_colour) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromUtf8(name));
    group->setGeometry(rect);
    // A group covers what lies beneath it, as the query panel covers the welcome label.
    group->setAutoFillBackground(true);
    if (caption_colour) {
        QPalette palette = group->palette();
        // Without a state argument the colour is set for active, inactive and disabled alike.
        palette.setColor(QPalette::WindowText, *caption_colour);
        group->setPalette(palette);
    }
    return group;
}

void keep_window_text_colour(QLabel* label) {
    // QApplication::palette gives the default for the widget's class, so the colour inherited from
    // the group does not enter here.
    const QPalette window = QApplication::palette(label);
    QPalette palette = label->palette();
    // Each state is copied separately because the disabled text colour can differ from the active
    // one.
    for (const auto state : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(state, QPalette::WindowText, window.color(state, QPalette::WindowText));
    }
    label->setPalette(palette);
}

QLabel* add_label_before(QWidget* group, const QString& text, QRect control, int width) {
    auto* label = new QLabel(text, group);
    // With a control at x = 112 and a width of 84, the label starts at 112 - 4 - 84 = 24 and ends
    // 4 pixels short of the control.
    label->setGeometry(control.x() - label_gap - width, control.y(), width, control.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keep_window_text_colour(label);
    return label;
}

QLabel* add_caption_before(QWidget* group, const QString& text, QRect control, int width) {
    QLabel* label = add_label_before(group, text, control, width);
    label->setFont(window_font(control_font_size));
    return label;
}

QLabel* add_caption(QWidget* group, const char* name, const QString& text, QRect rect) {
    auto* label = new QLabel(text, group);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(window_font(control_font_size));
    keep_window_text_colour(label);
    return label;
}

QLineEdit* add_edit_box(QWidget* group, int number, QRect rect) {
    auto* box = new QLineEdit(group);
    box->setObjectName(QStringLiteral("编辑框%1").arg(number));
    box->setGeometry(rect);
    box->setFont(window_font(control_font_size));
    return box;
}

QComboBox* add_drop_down(QWidget* group, int number, QRect rect, const QStringList& items) {
    auto* drop_down = new QComboBox(group);
    drop_down->setObjectName(QStringLiteral("组合框%1").arg(number));
    drop_down->setGeometry(rect);
    drop_down->setFont(window_font(control_font_size));
    drop_down->addItems(items);
    // Adding items to an empty list selects the first one, so this must come after addItems.
    drop_down->setCurrentIndex(-1);
    // A display lets 组合框1 show any district text; that text never becomes a list item.
    drop_down->setInsertPolicy(QComboBox::NoInsert);
    return drop_down;
}

QPushButton* add_find_button(QWidget* group, const char* name, QRect rect) {
    auto* button = new QPushButton(QStringLiteral("确定"), group);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(rect);
    button->setFont(window_font(control_font_size));
    return button;
}

}  // namespace inspection::ui
