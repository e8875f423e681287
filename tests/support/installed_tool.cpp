/*
 * Copies a built executable into a scratch tree and runs it, or the original, with a home and
 * working folder inside that tree. The constructor must have made the folders before a run or
 * layout can use them. Both kinds of run share one private function, so they differ only in the
 * executable started.
 */
#include "support/installed_tool.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "common/record/program_home.h"

namespace inspection::test_support {

InstalledTool::InstalledTool(const QString& built) : built_(built) {
    const QString bin = scratch_.filePath(QStringLiteral("usr/bin"));
    installed_ = bin + QLatin1Char('/') + QFileInfo(built).fileName();
    // The folders come first because QFile::copy creates none. A failure here is recorded without
    // stopping the constructor, so the test goes on.
    EXPECT_TRUE(QDir().mkpath(bin) && QDir().mkpath(home()) && QDir().mkpath(current_dir()));
    EXPECT_TRUE(QFile::copy(built, installed_)) << built.toStdString();
}

QString InstalledTool::per_user(const QString& program) const {
    return per_user_folder(program, home());
}

void InstalledTool::lay_out(const QString& program, int field_count) const {
    // Passes the arguments of a --per-user start, program name first, so the folder is chosen by
    // the programs' own code rather than worked out again here.
    const ProgramHome chosen = choose_program_home({program, QStringLiteral("--per-user")}, program,
                                                   QFileInfo(installed_).path(), home());
    // On failure ASSERT_EQ returns from this function only: nothing is laid out in a folder that
    // was not chosen, but the calling test continues.
    ASSERT_EQ(chosen.error, QString());
    ASSERT_EQ(
        lay_out_program_dir(chosen.dir, {program, {{QStringLiteral("基础库.edb"), field_count}}}),
        QString());
}

ProcessRun InstalledTool::run(const QStringList& arguments, const QByteArray& input) const {
    return run_executable(installed_, arguments, input);
}

ProcessRun InstalledTool::run_built(const QStringList& arguments, const QByteArray& input) const {
    return run_executable(built_, arguments, input);
}

ProcessRun InstalledTool::run_executable(const QString& executable, const QStringList& arguments,
                                         const QByteArray& input) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces any HOME inherited from the test's environment; the other variables pass through
    // unchanged.
    environment.insert(QStringLiteral("HOME"), home());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(current_dir());
    process.setProgram(executable);
    process.setArguments(arguments);
    return run_process(process, input);
}

}  // namespace inspection::test_support
