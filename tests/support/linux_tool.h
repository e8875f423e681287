#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace inspection::test_support {

// How a Linux program that reads back what the system wrote (xlrd, LibreOffice, poppler) ended.
struct LinuxToolRun {
    int exit_code = -1;  // -1 when it did not start or did not end normally
    QByteArray out;
};

// Runs a Linux program on files the system wrote and waits for it to end; its standard error
// goes to the test's. The Windows build runs under Wine on the Linux machine, so its files are
// read back by the same Linux tools: there every argument that is an absolute path is handed
// over by its Unix name.
LinuxToolRun run_linux_tool(const QString& program, const QStringList& arguments);

// The name the Linux tools know path by: path itself on Linux, its Unix name under Wine.
QString linux_path(const QString& path);

}  // namespace inspection::test_support
