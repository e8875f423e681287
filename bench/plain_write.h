#pragma once

#include <QByteArray>
#include <QString>

namespace inspection::bench {

// Writes content to the file at path with the system's own write calls, 64 KiB at a time, and
// flushes it to disk: the floor a saved file is measured against. False when a write failed.
bool write_plainly(const QString& path, const QByteArray& content);

}  // namespace inspection::bench
