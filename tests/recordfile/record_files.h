#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/recordfile/record_engine.h"
#include "common/record/kindergarten_fields.h"

namespace inspection::testing {

inline const QString password = QStringLiteral("907513");

// A temporary directory for record files of one test.
class RecordFileDir {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // A new empty record file of the layout.
    QString create(const QString& name, int field_count = kindergarten_field_count,
                   const QString& key = password) const {
        const QString file = path(name);
        if (!create_record_file(file, key, field_count)) return {};
        return file;
    }

private:
    QTemporaryDir dir_;
};

inline QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Appends one record whose field n holds prefix + n, in one commit.
inline bool append_record(RecordEngine& engine, const QString& prefix, int field_count) {
    RecordTransaction transaction(engine);
    if (!engine.append_blank_record()) return false;
    for (int n = 1; n <= field_count; ++n) {
        if (!engine.write_field(n, prefix + QString::number(n))) return false;
    }
    return transaction.commit();
}

}  // namespace inspection::testing
