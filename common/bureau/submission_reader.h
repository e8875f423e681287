#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/record/program_layout.h"

namespace inspection::bureau {

// A file from outside read for import: its records in order, or why it was refused.
struct Submission {
    QString path;
    OpenError error = OpenError::none;
    std::vector<QStringList> records;
};

// Opens path as the import opens a chosen file (read-only, after its checks), with an engine of
// its own, and reads every record. A path that is not all UTF-8 is opened by its exact bytes
// (see native_path.h). A record that cannot be read makes the file unreadable.
Submission read_submission(const ProgramLayout& layout, const QString& path);

// Reads files on every core from the moment it is made and hands them over on the calling
// thread in the order of paths, so that the outcome never depends on which file was read first.
// Opening a file costs its key derivation, which is what the cores share. A few files per core
// are read ahead of those handed over, and many more while the files read ahead hold few
// records, so that the cores go on while the caller opens or copies a large summary; that bounds
// the memory. Destroying it stops the reading.
class SubmissionReader {
public:
    SubmissionReader(const ProgramLayout& layout, QStringList paths);
    ~SubmissionReader();
    SubmissionReader(const SubmissionReader&) = delete;
    SubmissionReader& operator=(const SubmissionReader&) = delete;

    // The next file with those after it that are read already, so that the caller can write
    // what they hold together while the cores read on; waits for the next file. Empty after the
    // last.
    std::vector<Submission> next_read();

private:
    void read_on(int priority);
    // Whether a reader may start the next file; under mutex_.
    bool may_read_next() const;

    const ProgramLayout layout_;
    const QStringList paths_;
    const qsizetype readers_count_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::optional<Submission>> read_;
    qsizetype next_ = 0;          // the next file a reader starts
    qsizetype taken_ = 0;         // the files handed over so far
    qsizetype held_records_ = 0;  // in the files read and not handed over
    bool stopped_ = false;
    std::vector<std::jthread> readers_;  // last: they end before what they use
};

}  // namespace inspection::bureau
