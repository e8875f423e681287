#include "support/program_dir_fixture.h"

#include <QDir>
#include <stdexcept>

#include "common/files/program_dir.h"
#include "common/settings/record_password.h"

namespace inspection::test_support {

TemporaryProgramDir::TemporaryProgramDir(int field_count) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    QDir dir(dir_.path());
    if (!dir.mkdir(QStringLiteral("数据")) || !dir.mkdir(QStringLiteral("历年数据")) ||
        !create_record_file(local_record_file(), password(), field_count)) {
        throw std::runtime_error("cannot lay out the program directory");
    }
}

QString TemporaryProgramDir::file(const QString& relative) const {
    return path_in(dir_.path(), relative);
}

QString TemporaryProgramDir::password() const { return record_password(dir_.path()); }

std::optional<std::vector<Record>> read_records(const QString& path, const QString& password,
                                                int field_count) {
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count) != OpenError::none) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (int n = 1; n <= engine.record_count(); ++n) {
        if (!engine.go_to_record(n)) return std::nullopt;
        Record record;
        for (int field = 1; field <= field_count; ++field) {
            record.push_back(engine.read_field(field_name(field)));
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool write_records(const QString& path, const QString& password, const std::vector<Record>& records,
                   int field_count) {
    RecordEngine engine;
    if (engine.open_record_file(path, QString(), password, field_count) != OpenError::none) {
        return false;
    }
    RecordTransaction transaction(engine);
    if (!transaction.active() || !engine.clear_records()) return false;
    for (const Record& record : records) {
        if (!engine.append_blank_record()) return false;
        for (int field = 1; field <= field_count; ++field) {
            const QString text = field <= int(record.size()) ? record[field - 1] : QString();
            if (!engine.write_field(field, text)) return false;
        }
    }
    return transaction.commit();
}

}  // namespace inspection::test_support
