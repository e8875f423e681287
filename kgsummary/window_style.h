#pragma once

#include <QColor>

namespace inspection::kgsummary {

// Character heights in pixels. The controls show 16-pixel type. The window's own font, 宋体 at
// 9 points, is 12 pixels high: the group boxes, 下一个, 确  认 and the query panel's captions
// keep it. The two-line "其中：" captions and 上一个 are set small to fit their places.
inline constexpr int control_font_size = 16;
inline constexpr int window_default_font_size = 12;
inline constexpr int small_font_size = 12;

// Caption colours: the record panel's groups in green, the query panel in purple.
inline const QColor record_caption_colour{0, 128, 0};
inline const QColor query_caption_colour{128, 0, 128};

}  // namespace inspection::kgsummary
