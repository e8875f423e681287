#pragma once

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QRect>
#include <QString>

// Pieces both panels of the window are built from.
namespace inspection::kgsummary {

// A group box with its name, caption, place and caption colour, in the window's font.
QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect,
                     const QColor& caption_colour);

// The group's caption colour reaches the labels inside through the palette; a label keeps the
// window's text colour instead.
void keep_window_text_colour(QLabel* label);

// A one-line caption standing left of its control, its text against the control, in the
// window's text colour.
QLabel* add_label_before(QWidget* group, const QString& text, QRect control, int width);

}  // namespace inspection::kgsummary
