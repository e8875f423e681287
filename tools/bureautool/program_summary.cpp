/*
 * Locates a program directory's summary, determines its record kind and pairs it with the matching
 * program and layout. Opening and mere checking share one template and differ only in the look
 * passed to it. Callers must test error before they use program or layout. The reading of years
 * builds on the opening form with an engine of its own and tells its failures itself.
 */
#include "tools/bureautool/program_summary.h"

#include <QDir>
#include <QRegularExpression>

#include "common/bureau/summary_failure.h"
#include "common/settings/record_password.h"
#include "tools/bureautool/command_line.h"

namespace inspection::bureautool {

namespace {

// The program and layout of the summary at path, looked at by look, which finds its kind.
template <typename Look>
ProgramSummary program_summary(const QString& program_dir, Look look) {
    ProgramSummary summary;
    summary.path = QDir(program_dir).filePath(base_record_file_name.toString());
    // The look fills this in through a reference; it is dereferenced only after the error has been
    // found to be none.
    const RecordKind* kind = nullptr;
    summary.error = look(summary.path, record_password(program_dir), kind);
    if (summary.error != OpenError::none) return summary;
    summary.program = bureau::program_for(*kind);
    // The look can succeed on a kind that no bureau program handles. That becomes wrong_layout,
    // and the layout stays empty.
    if (!summary.program) {
        summary.error = OpenError::wrong_layout;
        return summary;
    }
    summary.layout.emplace(program_dir, kind->field_count);
    return summary;
}

}  // namespace

ProgramSummary open_program_summary(RecordEngine& engine, const QString& program_dir) {
    ProgramSummary summary = program_summary(
        program_dir, [&](const QString& path, const QString& password, const RecordKind*& kind) {
            return open_either_kind(engine, path, password, Trust::own, kind);
        });
    // Opened, but of no bureau program's kind.
    if (summary.error == OpenError::wrong_layout && engine.has_current_file()) {
        // Otherwise the engine would keep holding a file that the caller is told was not opened.
        engine.close_all_record_files();
    }
    return summary;
}

ProgramSummary find_program_summary(const QString& program_dir) {
    return program_summary(
        program_dir, [](const QString& path, const QString& password, const RecordKind*& kind) {
            return check_either_kind(path, password, Trust::own, kind);
        });
}

std::optional<bureau::SummaryYears> read_summary_years(const QString& program_dir,
                                                       std::optional<int> year) {
    RecordEngine engine;
    const ProgramSummary summary = open_program_summary(engine, program_dir);
    if (summary.error != OpenError::none) {
        tell(bureau::summary_unopened_text(summary.path, summary.error));
        return std::nullopt;
    }
    bureau::SummaryYearsRead read =
        bureau::read_summary_years(engine, *summary.layout, *summary.program, year);
    if (!read.years) tell(read.error);
    // A member of a local is not moved implicitly on return, hence the move. After a failure it is
    // empty, which is the answer callers test.
    return std::move(read.years);
}

std::optional<int> year_argument(const QString& text) {
    // Exactly four digits without a leading zero: 2024 is accepted, while 0999 and 20245 give no
    // year.
    static const QRegularExpression four_digits(QStringLiteral("^[1-9][0-9]{3}$"));
    if (!four_digits.match(text).hasMatch()) return std::nullopt;
    return text.toInt();
}

}  // namespace inspection::bureautool
