#pragma once

#include <QString>

namespace inspection {

// Length of a text in bytes as the GBK encoding counts it: ASCII 1, a Chinese character 2.
// A character outside GBK counts as many bytes as its GB18030 form has.
int gbk_length(const QString& text);

}  // namespace inspection
