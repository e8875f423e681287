#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "support/full_disk.h"
#include "support/scripted_dialogs.h"

namespace inspection::test_support {

// Runs command in a child process on a full disk (see on_full_disk), answering OK to answers
// message boxes there, and returns the message boxes it showed; nothing when the child failed.
// Files are the only trace the command leaves in this process.
std::optional<std::vector<Message>> messages_on_full_disk(ScriptedDialogs& dialogs, qint64 limit,
                                                          int answers,
                                                          const std::function<void()>& command);

}  // namespace inspection::test_support
