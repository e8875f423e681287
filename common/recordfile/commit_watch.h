#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace inspection {

// Sees the commits made to the record file at a path by any connection, for RecordFileWatch,
// which sees from the file's state whether another file took the path. Where processes may
// replace a file that is open (POSIX), a read-only connection is kept open for SQLite's count of
// the other connections' commits. Windows replaces, renames and removes no file while it is
// open, so there nothing is kept open between two looks: each look reads the file's first page,
// which every commit writes anew (SQLite counts the commit in the file's header, and SQLCipher
// encrypts each page it writes with a new random IV).
class CommitWatch {
public:
    // password is asked for whenever the file at path has to be opened afresh, so that a
    // changed setting is followed.
    CommitWatch(QString path, std::function<QByteArray()> password);
    ~CommitWatch();
    CommitWatch(const CommitWatch&) = delete;
    CommitWatch& operator=(const CommitWatch&) = delete;

    // Takes the commits so far as seen; other_file: the file at the path is another one now (or
    // there is none), to be followed from now on.
    void catch_up(bool other_file);
    // Whether a commit was made since the last look. While another connection holds the file's
    // write lock, a commit it makes may be told only at a later look.
    bool committed();

private:
    struct Seen;
    std::unique_ptr<Seen> seen_;
};

}  // namespace inspection
