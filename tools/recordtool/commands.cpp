/*
 * Carries out create, dump, load and check on one record file, each returning the exit code that
 * ends the tool. The three that work on an existing file first pass it through read_checked_file,
 * which tells its own failures, so a missing field count is simply turned into refused. Load is
 * the one that changes an existing file: it opens it a second time for that, checks the whole CSV,
 * and only then appends within a single transaction.
 */
#include "tools/recordtool/commands.h"

#include <QFileInfo>

#include "common/recordfile/record_engine.h"
#include "common/text/csv.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/record_access.h"
#include "tools/recordtool/record_layouts.h"

namespace inspection::recordtool {
namespace {

// Checks the records of a CSV text against a layout: header first, then the records.
bool check_csv(const QString& file, const CsvText& csv, int field_count) {
    if (!csv.error.isEmpty()) {
        tell(file, QStringLiteral("malformed CSV on line %1: %2; nothing loaded")
                       .arg(csv.error_line)
                       .arg(csv.error));
        return false;
    }
    const QStringList header = field_names(field_count);
    // The empty test has to come first, since front() of an empty list is undefined; a text
    // without any record is thus told as a wrong header. The comparison covers names, order and
    // number of columns together.
    if (csv.records.empty() || csv.records.front() != header) {
        tell(file, QStringLiteral("the header row must be %1,…,m%2 as the file's layout; "
                                  "nothing loaded")
                       .arg(header.front())
                       .arg(field_count));
        return false;
    }
    // Record 0 is the header, so counting starts at 1. The line comes from csv.lines because it
    // need not be n + 1: a quoted CSV field may span several lines.
    for (size_t n = 1; n < csv.records.size(); ++n) {
        if (csv.records[n].size() != field_count) {
            tell(file, QStringLiteral("the record on line %1 has %2 fields, the file's "
                                      "layout %3; nothing loaded")
                           .arg(csv.lines[n])
                           .arg(csv.records[n].size())
                           .arg(field_count));
            return false;
        }
    }
    return true;
}

}  // namespace

ExitCode create(const Invocation& call) {
    // exists() follows links and is false for one whose target is gone; isSymLink makes such a
    // name count as taken too.
    if (QFileInfo::exists(call.file) || QFileInfo(call.file).isSymLink()) {
        tell(call.file, QStringLiteral("already exists; not replaced"));
        return ExitCode::refused;
    }
    if (!create_record_file(call.file, call.password, call.field_count)) {
        tell(call.file, QStringLiteral("cannot be created"));
        return ExitCode::write_failed;
    }
    write_stdout(QStringLiteral("%1: created, %2 fields (%3)\n")
                     .arg(call.file)
                     .arg(call.field_count)
                     .arg(layout_name(call.field_count))
                     .toUtf8());
    return ExitCode::ok;
}

ExitCode dump(const Invocation& call) {
    // Rows are gathered in memory and written only after the whole file was read, so a file found
    // damaged halfway gives no partial CSV. The header has to wait as well, since the field count
    // is known only from the return value.
    QByteArray rows;
    const auto field_count = read_checked_file(
        call.file, call.password, [&](const QStringList& record) { rows += csv_line(record); });
    if (!field_count) return ExitCode::refused;
    if (!write_stdout(csv_line(field_names(*field_count)) + rows)) {
        tell(call.file, QStringLiteral("standard output cannot be written"));
        return ExitCode::write_failed;
    }
    return ExitCode::ok;
}

ExitCode load(const Invocation& call) {
    // Records are added only to a file that reads whole: appending touches a few pages, and a
    // damaged page elsewhere would go unnoticed.
    if (!read_checked_file(
            call.file, call.password, [](const QStringList&) {},
            QStringLiteral("; nothing loaded"))) {
        return ExitCode::refused;
    }
    RecordEngine engine;
    int field_count = 0;
    // The engine of the checked read is gone by now, so the file is opened anew, and the CSV is
    // checked against the layout this open reports.
    const OpenError error =
        open_any_layout(engine, call.file, call.password, Trust::own, field_count);
    if (error != OpenError::none) {
        tell(call.file, open_failure(error));
        return ExitCode::refused;
    }
    // Standard input is read only once the file is open, so a refused file ends the command
    // without waiting for input.
    const std::optional<QString> text = utf8_text(read_stdin());
    if (!text) {
        tell(call.file, QStringLiteral("standard input is not UTF-8 text; nothing loaded"));
        return ExitCode::bad_input;
    }
    const CsvText csv = parse_csv(*text);
    if (!check_csv(call.file, csv, field_count)) return ExitCode::bad_input;

    RecordTransaction transaction(engine);
    // A transaction that did not start leaves written false, which skips the loop and the commit.
    // The loop tests written before each record, so the first failed append is the last one tried.
    bool written = transaction.active();
    for (size_t n = 1; written && n < csv.records.size(); ++n) {
        written = engine.append_record(csv.records[n]);
    }
    if (!written || !transaction.commit()) {
        tell(call.file, QStringLiteral("writing failed; nothing loaded"));
        return ExitCode::write_failed;
    }
    // This cannot wrap below zero, as check_csv has refused a text without a header. Four rows
    // mean 3 records loaded; a header alone loads 0 and still succeeds.
    const size_t loaded = csv.records.size() - 1;
    write_stdout(QStringLiteral("%1: %2 %3 loaded, %4 in all\n")
                     .arg(call.file)
                     .arg(loaded)
                     .arg(loaded == 1 ? QStringLiteral("record") : QStringLiteral("records"))
                     .arg(engine.record_count())
                     .toUtf8());
    return ExitCode::ok;
}

ExitCode check(const Invocation& call) {
    // The visitor only counts; the check lies in reading every record, and the count is used only
    // when that read went through.
    int records = 0;
    const auto field_count =
        read_checked_file(call.file, call.password, [&](const QStringList&) { ++records; });
    if (!field_count) return ExitCode::refused;
    write_stdout(QStringLiteral("%1: record file, checks passed\nlayout: %2 fields (%3)\n"
                                "records: %4\n")
                     .arg(call.file)
                     .arg(*field_count)
                     .arg(layout_name(*field_count))
                     .arg(records)
                     .toUtf8());
    return ExitCode::ok;
}

}  // namespace inspection::recordtool
