#pragma once

#include <QLabel>
#include <QRect>

namespace inspection::ui {

// The welcome panel 标签44: the program's greeting in 35-pixel type, its lines at a fixed pitch,
// shown at start.
QLabel* add_welcome_label(QWidget* parent, const QString& text, QRect rect);

}  // namespace inspection::ui
