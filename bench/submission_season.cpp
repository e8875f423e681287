/*
 * Lays out on disk what a benchmark of the intake reads: the constructor writes a summary file and
 * the submission files, and aborts the run if a record file cannot be made. The program directory
 * has no summary of its own until restore_summary copies one in, so that call comes before the
 * summary is opened. Files from add_summary can be passed to it too.
 */
#include "bench/submission_season.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/record_filling.h"
#include "common/bureau/bureau_program.h"

namespace inspection::bench {
namespace {

const RecordKind& kind = bureau::kindergarten_summary().kind;

bool make_file(const ProgramLayout& layout, const QString& path, int first, int count) {
    return fill_record_file(layout, path, first, count,
                            [](int number) { return numbered_record(kind, number); });
}

}  // namespace

SubmissionSeason::SubmissionSeason(int summary_size, int submission_count,
                                   const std::function<QStringList(int number)>& summary_record)
    : layout(dir.path() + QStringLiteral("/kgsummary"), kind.field_count),
      pristine(dir.filePath(QStringLiteral("pristine.edb"))),
      arrivals(dir.filePath(QStringLiteral("上报"))) {
    QDir().mkpath(layout.data_dir());
    QDir().mkpath(layout.archive_dir());
    QDir().mkpath(arrivals);
    // An empty std::function tests false, which selects the numbered records.
    const bool made = summary_record
                          ? fill_record_file(layout, pristine, 1, summary_size, summary_record)
                          : make_file(layout, pristine, 1, summary_size);
    if (!made) std::abort();
    // Each thread strides by the number of cores, so no two write the same file: with 4 cores,
    // thread 1 makes 001, 005, 009.
    const auto make_some = [&](int first, int step) {
        for (int n = first; n < submission_count; n += step) {
            const QString path =
                arrivals + QStringLiteral("/%1.edb").arg(n, 3, 10, QLatin1Char('0'));
            if (!make_file(layout, path, summary_size + 1 + n, 1)) std::abort();
        }
    };
    // hardware_concurrency may return 0, which would leave no threads and a step of 0.
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> makers;
    // The jthreads join as makers is destroyed, so every submission exists when the constructor
    // returns.
    for (int core = 0; core < cores; ++core) makers.emplace_back(make_some, core, cores);
}

void SubmissionSeason::restore_summary(const QString& from) const {
    // QFile::copy does not overwrite, so the previous run's summary must go first.
    QFile::remove(layout.base_record_file());
    if (!QFile::copy(from, layout.base_record_file())) std::abort();
}

QString SubmissionSeason::add_summary(int size) const {
    const QString path = dir.filePath(QStringLiteral("pristine-%1.edb").arg(size));
    if (!make_file(layout, path, 1, size)) std::abort();
    return path;
}

}  // namespace inspection::bench
