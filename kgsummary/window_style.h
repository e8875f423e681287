#pragma once

#include "common/ui/window_style.h"

namespace inspection::kgsummary {

// The two-line "其中：" captions and 上一个 are set in the window's 12-pixel type to fit their
// places.
inline constexpr int small_font_size = 12;

}  // namespace inspection::kgsummary
