#pragma once

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// Pieces the panels of the bureau windows are built from.
namespace inspection::ui {

// A group box with its name, caption, place and caption colour (none: the window's text
// colour), in the window's font.
QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect,
                     const std::optional<QColor>& caption_colour);

// The group's caption colour reaches the labels inside through the palette; a label keeps the
// window's text colour instead.
void keep_window_text_colour(QLabel* label);

// A one-line caption standing left of its control, its text against the control, in the
// window's text colour.
QLabel* add_label_before(QWidget* group, const QString& text, QRect control, int width);

// The same in the controls' type.
QLabel* add_caption_before(QWidget* group, const QString& text, QRect control, int width);

// A named one-line caption at its place in the controls' type and the window's text colour.
QLabel* add_caption(QWidget* group, const char* name, const QString& text, QRect rect);

// The edit box 编辑框number in the controls' type.
QLineEdit* add_edit_box(QWidget* group, int number, QRect rect);

// The drop-down list 组合框number in the controls' type, nothing chosen.
QComboBox* add_drop_down(QWidget* group, int number, QRect rect, const QStringList& items);

// A query panel's button "确定" in the controls' type.
QPushButton* add_find_button(QWidget* group, const char* name, QRect rect);

}  // namespace inspection::ui
