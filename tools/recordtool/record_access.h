#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/recordfile/record_engine.h"

namespace inspection::recordtool {

// Why a file could not be opened, for the tool's users. Never names the password.
QString open_failure(OpenError error);

// The field names m1 … mN of a layout.
QStringList field_names(int field_count);

// Opens path as untrusted and hands every record of it to visit, in order. The file's layout
// (its field count); nothing when it cannot be opened or a record cannot be read, after saying
// why on standard error with suffix appended.
std::optional<int> read_checked_file(const QString& path, const QString& password,
                                     const std::function<void(const QStringList&)>& visit,
                                     const QString& suffix = {});

}  // namespace inspection::recordtool
