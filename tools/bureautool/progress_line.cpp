/*
 * Redraws a progress line by going back to its start, writing the new text and erasing what a
 * longer old text left behind. The constructor starts the clock for the estimate and decides once
 * whether anything is drawn. written_ tells whether a line is standing, so the destructor can
 * follow an explicit clear without wiping output that came after it.
 */
#include "tools/bureautool/progress_line.h"

#include <QString>

#include "common/console/standard_streams.h"

namespace inspection::bureautool {
namespace {

// Carriage return, the text, and erase to the end of the line.
constexpr char line_start[] = "\r";
constexpr char erase_rest[] = "\033[K";

QString time_left(qint64 elapsed_ms, int done, int all) {
    if (done == 0) return QStringLiteral("估算中");
    // Takes the remaining files to need the average time of the finished ones. Multiplying first
    // keeps precision: 10000 ms for 4 of 10 files gives 10000 * 6 / 4 / 1000 = 15 seconds.
    const qint64 seconds = elapsed_ms * (all - done) / done / 1000;
    if (seconds < 60) return QStringLiteral("约 %1 秒").arg(seconds);
    return QStringLiteral("约 %1 分 %2 秒").arg(seconds / 60).arg(seconds % 60);
}

}  // namespace

ProgressLine::ProgressLine(int files, const QString& imported_word)
    : files_(files), imported_word_(imported_word), shown_(stderr_is_terminal()) {
    timer_.start();
}

ProgressLine::~ProgressLine() { clear(); }

void ProgressLine::show(int files_done, int records_imported) {
    if (!shown_) return;
    const QString text = QStringLiteral("文件 %1/%2，%3 %4 条，剩余时间%5")
                             .arg(files_done)
                             .arg(files_)
                             .arg(imported_word_)
                             .arg(records_imported)
                             .arg(time_left(timer_.elapsed(), files_done, files_));
    write_stderr(line_start + text.toUtf8() + erase_rest);
    written_ = true;
}

void ProgressLine::clear() {
    if (!written_) return;
    write_stderr(QByteArray(line_start) + erase_rest);
    written_ = false;
}

}  // namespace inspection::bureautool
