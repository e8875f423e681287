#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/process_run.h"

namespace inspection::test_support {

// A command-line tool as installed: a copy of the built executable in a folder of its own
// (…/usr/bin, outside any build tree), run in a home folder and a current directory of the
// test's own, both empty at first; the home is given where why_no_home_of_its_own allows.
class InstalledTool {
public:
    explicit InstalledTool(const QString& built);

    QString home() const { return scratch_.filePath(QStringLiteral("home")); }
    QString current_dir() const { return scratch_.filePath(QStringLiteral("work")); }
    // The program's folder in the home, as --per-user names it.
    QString per_user(const QString& program) const;
    // Lays out the program's folder in the home as its --per-user start does, with an empty
    // summary of the layout.
    void lay_out(const QString& program, int field_count) const;

    // Runs the installed copy, or the built executable itself, with the input on its standard
    // input.
    ProcessRun run(const QStringList& arguments, const QByteArray& input = {}) const;
    ProcessRun run_built(const QStringList& arguments, const QByteArray& input = {}) const;

private:
    ProcessRun run_executable(const QString& executable, const QStringList& arguments,
                              const QByteArray& input) const;

    QTemporaryDir scratch_;
    QString built_;
    QString installed_;
};

}  // namespace inspection::test_support
