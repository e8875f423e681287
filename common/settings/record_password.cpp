#include "common/settings/record_password.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSettings>

#include "common/files/atomic_copy.h"
#include "common/files/program_dir.h"

namespace inspection {
namespace {

QString password_key() { return QStringLiteral("record_password"); }

// The line "record_password=<value>" as QSettings reads the value back: quoted, so that commas,
// semicolons and spaces at either end are the password's own, with backslashes and quotes
// escaped and a leading @ doubled (QSettings reads "@Variant(" and the like as a type).
QByteArray password_line(const QString& password) {
    QByteArray value = password.toUtf8();
    value.replace("\\", "\\\\").replace("\"", "\\\"");
    if (value.startsWith('@')) value.prepend('@');
    return password_key().toLatin1() + "=\"" + value + "\"";
}

// Whether a line of an ini file is the header of a section, and of [General], where QSettings
// keeps the keys that belong to no section.
bool is_section_header(const QByteArray& line) { return line.trimmed().startsWith('['); }
bool is_general_header(const QByteArray& line) { return line.trimmed() == "[General]"; }

bool is_password_line(const QByteArray& line) {
    const qsizetype equals = line.indexOf('=');
    return equals > 0 && line.left(equals).trimmed() == password_key().toLatin1();
}

// The ini text with every record_password line of [General] (or before any section) replaced
// by line, or line added at the head of [General] when it has none; every other line as it was.
QByteArray with_password_line(QByteArray ini, const QByteArray& line) {
    // A byte-order mark stays at the head of the file, before any line added.
    const QByteArray byte_order_mark = "\xEF\xBB\xBF";
    const bool marked = ini.startsWith(byte_order_mark);
    if (marked) ini.remove(0, byte_order_mark.size());
    QList<QByteArray> lines = ini.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    bool in_general = true;
    bool replaced = false;
    qsizetype general_header = -1;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        if (is_section_header(lines[n])) {
            in_general = is_general_header(lines[n]);
            if (in_general && general_header < 0) general_header = n;
        } else if (in_general && is_password_line(lines[n])) {
            lines[n] = line + (lines[n].endsWith('\r') ? "\r" : "");
            replaced = true;
        }
    }
    if (!replaced) {
        if (general_header >= 0) {
            lines.insert(general_header + 1, line);
        } else {
            lines.prepend(line);
            lines.prepend("[General]");
        }
    }
    return (marked ? byte_order_mark : QByteArray()) + lines.join('\n') + '\n';
}

}  // namespace

QString settings_file_name() { return QStringLiteral("设置.ini"); }

QString default_record_password() { return QStringLiteral("907513"); }

QString record_password(const QString& program_dir) {
    const QSettings settings(path_in(program_dir, settings_file_name()), QSettings::IniFormat);
    return settings.value(password_key(), default_record_password()).toString();
}

bool set_record_password(const QString& program_dir, const QString& password) {
    const QString path = path_in(program_dir, settings_file_name());
    const bool exists = QFileInfo::exists(path);
    QByteArray old;
    if (exists) {
        // Closed before the rewrite: Windows replaces no file that is open.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        old = file.readAll();
        if (file.error() != QFileDevice::NoError) return false;
    }
    const QByteArray text = with_password_line(old, password_line(password));
    return exists ? rewrite_file_atomically(path, text) : write_file_atomically(path, text);
}

}  // namespace inspection
