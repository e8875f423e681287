#pragma once

#include <QElapsedTimer>
#include <QString>

namespace inspection::bureautool {

// One line on standard error, rewritten in place, telling how far a run is: files done of all,
// records imported (or, in a dry run, to be imported: imported_word says which), time left. Shown
// only when standard error is a terminal; elsewhere (a log, a pipe) it would only be noise.
class ProgressLine {
public:
    ProgressLine(int files, const QString& imported_word);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void show(int files_done, int records_imported);
    // Clears the line, so that what follows starts on a clean one.
    void clear();

private:
    const int files_;
    const QString imported_word_;
    const bool shown_;
    bool written_ = false;
    QElapsedTimer timer_;
};

}  // namespace inspection::bureautool
