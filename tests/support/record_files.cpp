/*
 * Creates, fills and reads record files for tests, and looks at files and directories as plain
 * bytes and names. Reading and writing each open an engine of their own for the call, so they work
 * apart from the engine under test. A failure comes back as an empty value or false, except in
 * write_bytes, which fails the running test.
 */
#include "support/record_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace inspection::test_support {

QString RecordFileDir::create(const QString& name, int field_count, const QString& password) const {
    const QString file = path(name);
    // A null path tells the caller that the file was not created.
    if (!create_record_file(file, password, field_count)) return {};
    return file;
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList directory_entries(const QString& dir) {
    // Hidden and system entries are listed too, so leftover files show up, and sorting by name
    // lets tests compare whole lists.
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
    }
}

Record numbered_record(const QString& prefix, int field_count) {
    Record record;
    // Each text carries its field number: prefix "a" with three fields gives a1, a2, a3, so a
    // shifted field is noticed.
    for (int n = 1; n <= field_count; ++n) record.append(prefix + QString::number(n));
    return record;
}

bool append_record(RecordEngine& engine, const QString& prefix, int field_count) {
    RecordTransaction transaction(engine);
    return engine.append_record(numbered_record(prefix, field_count)) && transaction.commit();
}

std::optional<std::vector<Record>> read_records(const QString& path, const QString& password,
                                                int field_count, Trust trust) {
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count, trust) != OpenError::none) {
        return std::nullopt;
    }
    return engine.read_all_records();
}

bool write_records(const QString& path, const QString& password, const std::vector<Record>& records,
                   int field_count) {
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count) != OpenError::none) {
        return false;
    }
    // Clearing and appending share one transaction; an early return leaves it without a commit.
    RecordTransaction transaction(engine);
    if (!transaction.active() || !engine.clear_records()) return false;
    for (const Record& record : records) {
        // Cuts a record longer than the layout down to field_count fields; a shorter one is passed
        // on as it is.
        if (!engine.append_record(record.mid(0, field_count))) return false;
    }
    return transaction.commit();
}

bool make_record_file(const QString& path, const QString& password,
                      const std::vector<Record>& records, int field_count) {
    return create_record_file(path, password, field_count) &&
           write_records(path, password, records, field_count);
}

}  // namespace inspection::test_support
