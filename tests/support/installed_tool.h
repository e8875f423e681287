#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace inspection::test_support {

// What a run of a tool wrote and how it ended.
struct InstalledRun {
    int exit_code = -1;  // -1 when the tool did not start or crashed
    QByteArray out;
    QByteArray err;
};

// A command-line tool as installed: a copy of the built executable in a folder of its own
// (…/usr/bin, outside any build tree), run in a home folder and a current directory of the
// test's own, both empty at first. The home is given through $HOME, which Windows does not read:
// it takes the profile folder from the user's account (and Wine sets USERPROFILE itself).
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
    InstalledRun run(const QStringList& arguments, const QByteArray& input = {}) const;
    InstalledRun run_built(const QStringList& arguments, const QByteArray& input = {}) const;

private:
    InstalledRun run_executable(const QString& executable, const QStringList& arguments,
                                const QByteArray& input) const;

    QTemporaryDir scratch_;
    QString built_;
    QString installed_;
};

}  // namespace inspection::test_support
