#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// Reads the files on every core and hands them to take on the calling thread, in the order of
// paths, so that the outcome never depends on which file was read first: each time the next file
// with those after it that are read already, so that the caller can write what they hold
// together while the cores read on. Opening a file costs its key derivation, which is what the
// cores share; a few files per core are read ahead, which bounds the memory. take returns false
// to stop: no later file is handed over and the reading ends.
void read_submissions_in_order(const ProgramLayout& layout, const QStringList& paths,
                               const std::function<bool(std::vector<Submission>& read)>& take);

}  // namespace inspection::bureau
