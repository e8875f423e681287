#pragma once

#include <QColor>

namespace inspection::ui {

// Character heights in pixels. The controls of every window show 16-pixel type, kgfill's whole
// window too. The bureau windows' own font, 宋体 at 9 points, is 12 pixels high: their group
// boxes and some buttons keep it.
inline constexpr int control_font_size = 16;
inline constexpr int window_default_font_size = 12;

// The width of a box of figures in pixels: six digits show whole in the controls' type with the
// box's frame and margins, which take 6 (six digits of 文泉驿正黑 take 58 pixels, of the bitmap
// face Windows is given for 宋体 where it has none 60).
inline constexpr int figure_box_width = 68;

// Caption colours: the record panel's groups in green, the query panel in purple.
inline const QColor record_caption_colour{0, 128, 0};
inline const QColor query_caption_colour{128, 0, 128};

}  // namespace inspection::ui
