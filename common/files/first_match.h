#pragma once

#include <QString>
#include <optional>

namespace inspection {

// The first file name in dir, in name order, that matches a wildcard pattern such as
// "2016年*.edb" (whole name, case-sensitive); nothing when none does.
std::optional<QString> first_match(const QString& dir, const QString& pattern);

}  // namespace inspection
