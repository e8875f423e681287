/*
 * Reads the figures of the current summary and, when a year is given, those of that year's
 * archive, and hands back either the years or one error sentence. read_summary works on the
 * caller's thread and engine, while read_archive makes its own engine on a second thread, so the
 * two passes share only the const layout and program. Their results meet in read_summary_years,
 * where a failure of the summary is reported ahead of one of the archive.
 */
#include "common/bureau/summary_years.h"

#include <future>

#include "common/bureau/summary_failure.h"

namespace inspection::bureau {

namespace {

// The figures of one record file, or why there are none, in a sentence.
struct FiguresRead {
    std::optional<SummaryFigures> figures;
    QString path;
    QString error;
};

FiguresRead read_summary(RecordEngine& engine, const ProgramLayout& layout,
                         const BureauProgram& program) {
    FiguresRead read{.figures = std::nullopt, .path = layout.base_record_file(), .error = {}};
    if (const OpenError error = layout.open(engine, read.path); error != OpenError::none) {
        read.error = summary_unopened_text(read.path, error);
        return read;
    }
    read.figures = read_summary_figures(engine, program);
    // Closed before the figures are looked at, so that a failed read leaves no file open either.
    engine.close_all_record_files();
    if (!read.figures) read.error = summary_unread_text(read.path);
    return read;
}

FiguresRead read_archive(const ProgramLayout& layout, const BureauProgram& program, int year) {
    RecordEngine engine;
    FiguresRead read;
    const std::optional<QString> archive = layout.year_archive(year);
    if (!archive) {
        read.error = archive_missing_text(layout, year);
        return read;
    }
    read.path = *archive;
    if (const OpenError error = layout.open_from_outside(engine, *archive);
        error != OpenError::none) {
        read.error = archive_unopened_text(year, *archive, error);
        return read;
    }
    read.figures = read_summary_figures(engine, program);
    engine.close_all_record_files();
    if (!read.figures) {
        read.error = archive_unread_text(year, *archive);
    }
    return read;
}

}  // namespace

SummaryYearsRead read_summary_years(RecordEngine& engine, const ProgramLayout& layout,
                                    const BureauProgram& program, std::optional<int> year) {
    // The archive is read on a thread of its own, with an engine of its own, while the summary
    // is: the two passes take the time of the longer.
    std::future<FiguresRead> archive;
    if (year) {
        archive = std::async(std::launch::async, [&layout, &program, year] {
            return read_archive(layout, program, *year);
        });
    }
    FiguresRead now = read_summary(engine, layout, program);
    // This early return still waits for the archive pass: the future from std::async blocks in its
    // destructor until the thread ends, so the thread's references to layout and program stay
    // valid.
    if (!now.figures) return {.years = std::nullopt, .error = now.error};
    SummaryYears years{.now = std::move(*now.figures), .earlier = std::nullopt, .earlier_path = {}};
    if (year) {
        FiguresRead earlier = archive.get();
        // An archive that fails drops the current figures too: the caller gets everything asked
        // for or an error.
        if (!earlier.figures) return {.years = std::nullopt, .error = earlier.error};
        years.earlier = std::move(earlier.figures);
        years.earlier_path = earlier.path;
    }
    return {.years = std::move(years), .error = {}};
}

}  // namespace inspection::bureau
