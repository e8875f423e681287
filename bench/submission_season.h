#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "common/record/program_layout.h"

namespace inspection::bench {

// A season for the intake's benchmarks: kgsummary's program directory, a pristine copy of its
// summary of summary_size kindergartens, and a folder of submission_count one-record
// submissions, each with a key of its own and a kindergarten of its own. The summary's records are
// summary_record's, numbered_record's when none is given; the submissions' kindergartens come
// after the summary's. The submissions are made on every core, as each costs a key derivation.
struct SubmissionSeason {
    SubmissionSeason(int summary_size, int submission_count,
                     const std::function<QStringList(int number)>& summary_record = {});

    // Every run starts from the same summary: the pristine one, or another made by add_summary.
    void restore_summary() const { restore_summary(pristine); }
    void restore_summary(const QString& from) const;
    // Makes another pristine summary, of the kindergartens 1 to size, beside the first, for the
    // same submissions (numbered after the first summary's, so new to a smaller one): its path.
    QString add_summary(int size) const;

    QTemporaryDir dir;
    ProgramLayout layout;
    QString pristine;
    QString arrivals;
};

}  // namespace inspection::bench
