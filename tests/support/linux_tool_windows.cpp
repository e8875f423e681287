#include <windows.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>
#include <string>

#include "support/linux_tool.h"

namespace inspection::test_support {
namespace {

// Wine's own calls between Windows and Unix names; allocated on the process heap.
using UnixNameOf = char*(CDECL*)(LPCWSTR);
using DosNameOf = WCHAR*(CDECL*)(LPCSTR);

// Through the one function type a call's address may be cast from without a warning.
using AnyCall = void (*)();
AnyCall wine_call(const char* name) {
    return reinterpret_cast<AnyCall>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name));
}

QString dos_path(const QString& unix_path) {
    const auto dos_name_of = reinterpret_cast<DosNameOf>(wine_call("wine_get_dos_file_name"));
    if (!dos_name_of) return unix_path;
    WCHAR* name = dos_name_of(unix_path.toUtf8().constData());
    if (!name) return unix_path;
    const QString dos = QString::fromWCharArray(name);
    HeapFree(GetProcessHeap(), 0, name);
    return dos;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The longest a read-back may take before the run counts as failed, as ctest's own limit.
constexpr int longest_run_ms = 15 * 60 * 1000;

}  // namespace

QString linux_path(const QString& path) {
    const auto unix_name_of = reinterpret_cast<UnixNameOf>(wine_call("wine_get_unix_file_name"));
    if (!unix_name_of) return path;
    const std::wstring native = QDir::toNativeSeparators(QDir::cleanPath(path)).toStdWString();
    char* name = unix_name_of(native.c_str());
    if (!name) return path;
    const QString unix_path = QString::fromUtf8(name);
    HeapFree(GetProcessHeap(), 0, name);
    return unix_path;
}

// Wine starts a Unix program detached: the Windows side sees neither its end nor its exit code.
// So a shell runs the tool with its output in files and writes the exit code last, under its
// final name only once it is complete; the test waits for that file.
LinuxToolRun run_linux_tool(const QString& program, const QStringList& arguments) {
    QTemporaryDir exchange;
    if (!exchange.isValid()) return {};
    QFile script(exchange.filePath(QStringLiteral("run.sh")));
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write(
        "dir=$1; shift\n"
        "export PATH=/usr/local/bin:/usr/bin:/bin LC_ALL=C.UTF-8 HOME=\"$dir\"\n"
        "\"$@\" >\"$dir/out\" 2>\"$dir/err\"\n"
        "echo $? >\"$dir/code.part\" && mv \"$dir/code.part\" \"$dir/code\"\n");
    script.close();
    QStringList shell_arguments{linux_path(script.fileName()), linux_path(exchange.path()),
                                program};
    for (const QString& argument : arguments) {
        shell_arguments << (QDir::isAbsolutePath(argument) ? linux_path(argument) : argument);
    }
    if (!QProcess::startDetached(dos_path(QStringLiteral("/bin/sh")), shell_arguments)) return {};
    const QString code = exchange.filePath(QStringLiteral("code"));
    for (int waited = 0; !QFile::exists(code); waited += 20) {
        if (waited > longest_run_ms) return {};
        QThread::msleep(20);
    }
    std::cerr << contents(exchange.filePath(QStringLiteral("err"))).toStdString();
    bool number = false;
    const int exit_code = contents(code).trimmed().toInt(&number);
    return {number ? exit_code : -1, contents(exchange.filePath(QStringLiteral("out")))};
}

}  // namespace inspection::test_support
