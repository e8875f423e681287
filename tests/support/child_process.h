#pragma once

#include <QByteArray>
#include <functional>
#include <optional>

namespace inspection::test_support {

// Runs action in a forked child process: another program at work on the same files, with locks
// and connections of its own. What action returns comes back; nothing when the child did not
// end normally.
std::optional<QByteArray> in_child_process(const std::function<QByteArray()>& action);

}  // namespace inspection::test_support
