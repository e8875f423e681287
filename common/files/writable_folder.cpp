/*
 * Turns the outcome of creating a randomly named empty file into yes, no or another try.
 */
#include "common/files/writable_folder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "common/files/durable_file.h"

namespace inspection {

bool is_writable_folder(const QString& folder) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString probe = QDir(folder).filePath(
            QStringLiteral(".write-probe-%1")
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        switch (write_new_file(probe, QByteArray())) {
            case NewFileOutcome::written:
                QFile::remove(probe);
                return true;
            // The file already there stays untouched; a new name is drawn.
            case NewFileOutcome::exists:
                continue;
            case NewFileOutcome::failed:
                return false;
        }
    }
    // A hundred taken names in a row count as not writable.
    return false;
}

}  // namespace inspection
