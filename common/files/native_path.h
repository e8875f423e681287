#pragma once

#include <QByteArray>
#include <QString>

namespace inspection {

// A file name on Linux is bytes and need not be UTF-8: a GBK name, as Windows machines and old
// USB sticks give, is not. Such a path is carried in a QString with each byte that is not part of
// valid UTF-8 kept as a lone surrogate U+DC80…U+DCFF, so that the exact bytes come back and the
// file can still be found. Qt's own file functions lose those bytes: give them native_path or an
// OpenablePath instead.
QString path_from_native(const QByteArray& bytes);
QByteArray native_path(const QString& path);

// Whether the path holds a byte that is not UTF-8.
bool has_kept_bytes(const QString& path);

// The path for people to read: in each name that is not all UTF-8, every byte beyond ASCII as
// \xHH, e.g. "上报/\xC4\xCF\xBE\xA9.edb" for a GBK name.
QString shown_path(const QString& path);

}  // namespace inspection
