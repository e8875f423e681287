#pragma once

#include <QFont>

namespace inspection::ui {

// The font of the window's controls: 宋体 where it exists, otherwise the platform's CJK fonts,
// at a size in pixels.
QFont window_font(int pixel_size);

// The system's default face at a size in pixels, for the few captions not set in 宋体. The family
// is set explicitly, so that the caption does not take 宋体 from its group.
QFont system_font(int pixel_size);

}  // namespace inspection::ui
