#include "common/files/lock_holders.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sys/sysmacros.h>
#include <unistd.h>

#include "common/files/file_state.h"

namespace inspection {
namespace {

// The program a process runs: the name of its executable, else the name the kernel keeps.
QString program_of(qint64 pid) {
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    const QString executable = QFileInfo(proc + QStringLiteral("exe")).symLinkTarget();
    if (!executable.isEmpty()) return QFileInfo(executable).fileName();
    QFile comm(proc + QStringLiteral("comm"));
    if (comm.open(QIODevice::ReadOnly)) return QString::fromUtf8(comm.readAll().trimmed());
    return {};
}

}  // namespace

QStringList lock_holders(const QString& path) {
    const std::optional<FileState> state = file_state(path);
    QFile locks(QStringLiteral("/proc/locks"));
    if (!state || !locks.open(QIODevice::ReadOnly)) return {};
    // A line names the file as major:minor:inode, the device numbers in hexadecimal.
    const QString file = QStringLiteral("%1:%2:%3")
                             .arg(major(state->device), 2, 16, QLatin1Char('0'))
                             .arg(minor(state->device), 2, 16, QLatin1Char('0'))
                             .arg(state->inode);
    const qint64 own = getpid();
    QStringList holders;
    QSet<qint64> seen;
    // "1: POSIX  ADVISORY  WRITE 1234 fe:00:5678 1073741825 1073741825"; a line whose kind is
    // "->" is a process waiting for the lock, not one holding it.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 6 || words[1] == "->") continue;
        if (QString::fromLatin1(words[5]).compare(file, Qt::CaseInsensitive) != 0) continue;
        bool number = false;
        const qint64 pid = words[4].toLongLong(&number);
        if (!number || pid <= 0 || pid == own || seen.contains(pid)) continue;
        seen.insert(pid);
        const QString program = program_of(pid);
        holders.append(program.isEmpty() ? QStringLiteral("进程 %1").arg(pid)
                                         : QStringLiteral("%1，进程 %2").arg(program).arg(pid));
    }
    return holders;
}

}  // namespace inspection
