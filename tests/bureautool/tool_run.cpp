/*
 * Starts the tool as a child process, collects its exit code and output, and gives the tests
 * shared checks and sample records. run_tool is start_tool followed by finish, which a test can
 * also call one by one to act while the tool runs. expect_refusals builds on run_tool and compares
 * the program directory's contents before and after.
 */
#include "bureautool/tool_run.h"

#include <gtest/gtest.h>

#include <QFile>

#include "common/record/preschool_fields.h"
#include "common/text/csv.h"

namespace inspection::test_support {

// The program's path comes from the environment variable BUREAUTOOL, which must be set for the
// test run. ASSERT_TRUE needs a function that returns void, so the process is passed in by
// reference.
void start_tool(QProcess& process, const QStringList& arguments) {
    process.setProgram(qEnvironmentVariable("BUREAUTOOL"));
    process.setArguments(arguments);
    process.start();
    ASSERT_TRUE(process.waitForStarted());
}

ToolRun finish(QProcess& process) {
    ToolRun run;
    process.waitForFinished(-1);
    // After a crash exitCode() means nothing, so run.exit_code then keeps the value ToolRun starts
    // with.
    if (process.exitStatus() == QProcess::NormalExit) run.exit_code = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

ToolRun run_tool(const QStringList& arguments) {
    QProcess process;
    start_tool(process, arguments);
    return finish(process);
}

std::vector<QStringList> csv_report_lines(const QString& path) {
    const QByteArray byte_order_mark = "\xEF\xBB\xBF";
    const QByteArray bytes = file_bytes(path);
    EXPECT_TRUE(bytes.startsWith(byte_order_mark)) << path.toStdString();
    // The mark's three bytes are cut off before parsing, or they would become part of the first
    // field.
    const CsvText csv = parse_csv(QString::fromUtf8(bytes.mid(byte_order_mark.size())));
    EXPECT_TRUE(csv.error.isEmpty()) << csv.error.toStdString();
    return csv.records;
}

// Maps an entry's name to its bytes, so comparing two states shows added, removed and changed
// files alike.
std::map<QString, QByteArray> directory_state(const TemporaryProgramDir& program) {
    std::map<QString, QByteArray> state;
    for (const QString& entry : directory_entries(program.path())) {
        state[entry] = file_bytes(program.file(entry));
    }
    return state;
}

void expect_refusals(std::span<const RefusalCase> cases, const QStringList& command,
                     const TemporaryProgramDir& program, const QString& report) {
    for (const RefusalCase& test : cases) {
        SCOPED_TRACE(test.what);
        // prepare() runs before the state is taken, so its own changes do not count as the tool's.
        // They stay in place for the cases that follow.
        test.prepare();
        const std::map<QString, QByteArray> before = directory_state(program);

        const ToolRun run = run_tool(command + test.arguments);

        EXPECT_EQ(run.exit_code, test.exit_code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(test.message))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        EXPECT_FALSE(QFile::exists(report));
        EXPECT_EQ(directory_state(program), before);
    }
}

Record kindergarten(const QString& district, const QString& name, const QString& code) {
    // The three fields are set after numbered_record, so they hold the arguments whatever it put
    // there.
    Record record = numbered_record(code + QStringLiteral("-m"), kindergarten_field_count);
    field(record, kindergarten::district) = district;
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    return record;
}

Record kindergarten_with(const QString& district, const QString& name, const QString& code,
                         const std::map<int, QString>& figures) {
    Record record(kindergarten_field_count);
    field(record, kindergarten::district) = district;
    field(record, kindergarten::name) = name;
    field(record, kindergarten::code) = code;
    // The map's keys are field numbers. They are applied last, so a key for the district, name or
    // code would replace the argument.
    for (const auto& [number, text] : figures) field(record, number) = text;
    return record;
}

Record preschool_class(const QString& district, const QString& name) {
    // The name serves both as the base of the record's numbered texts and as its name field.
    Record record = numbered_record(name + QStringLiteral("-m"), preschool_field_count);
    field(record, preschool::district) = district;
    field(record, preschool::name) = name;
    return record;
}

}  // namespace inspection::test_support
