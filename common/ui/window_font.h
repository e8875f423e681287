#pragma once

#include <QFont>

namespace inspection::ui {

// The font of the window's controls: 宋体 where it exists, otherwise the platform's CJK fonts,
// at a size in pixels.
QFont window_font(int pixel_size);

}  // namespace inspection::ui
