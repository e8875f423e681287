#include <QFile>
#include <QFileInfo>

#include "common/files/durable_file.h"
#include "common/recordfile/record_connection.h"
#include "common/recordfile/record_engine.h"

namespace inspection {

bool create_record_file(const QString& path, const QString& password, int field_count) {
    const QFileInfo info(path);
    if (info.exists() || !QFileInfo(info.absolutePath()).isDir() || field_count < 1) return false;
    // Made under a temporary name and then given its own, so that no half-made file appears and
    // a file that appeared meanwhile is not replaced.
    const QString temp =
        info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".creating");
    QFile::remove(temp);
    bool made = false;
    {
        const auto created = RecordConnection::create(temp, password.toUtf8(), field_count);
        made = created != nullptr;
    }
    made = made && publish_new_file(temp, info.absoluteFilePath());
    QFile::remove(temp);
    return made;
}

}  // namespace inspection
