#include "common/ui/window_lock.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>

namespace inspection::ui {

namespace {

const QByteArray front_request = "front\n";
const QByteArray front_answer = "ok\n";
// How long a start waits for the running window's answer: a bound, for a window that hangs.
constexpr int answer_wait_ms = 5000;

// The local socket the lock holder listens on: one per program and directory, whatever path
// names the directory.
QString server_name(const QString& program, const QString& dir) {
    const QString canonical = QFileInfo(dir).canonicalFilePath();
    const QByteArray digest =
        QCryptographicHash::hash(
            (canonical.isEmpty() ? QDir(dir).absolutePath() : canonical).toUtf8(),
            QCryptographicHash::Sha256)
            .toHex()
            .left(24);
    return QStringLiteral("qinglan-%1-%2").arg(program, QString::fromLatin1(digest));
}

}  // namespace

QString window_lock_file_name(const QString& program) {
    return QStringLiteral(".%1.lock").arg(program);
}

WindowLock::WindowLock(const QString& program, const QString& dir)
    : lock_(std::make_unique<QLockFile>(QDir(dir).filePath(window_lock_file_name(program)))) {
    // Only a program that no longer runs leaves its lock to the next, however long it ran.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0)) {
        held_elsewhere_ = lock_->error() == QLockFile::LockFailedError;
        lock_.reset();
        return;
    }
    const QString name = server_name(program, dir);
    // Holding the lock, any socket of that name is a crashed holder's.
    QLocalServer::removeServer(name);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name);
    QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket,
                             &QLocalSocket::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket,
                             [this, socket] { answer(socket); });
        }
    });
}

WindowLock::~WindowLock() { server_.close(); }

void WindowLock::on_front_asked(std::function<void()> bring_to_front) {
    bring_to_front_ = std::move(bring_to_front);
}

void WindowLock::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) return;
    if (socket->readLine() != front_request) {
        socket->disconnectFromServer();
        return;
    }
    if (bring_to_front_) bring_to_front_();
    socket->write(front_answer);
    socket->flush();
    socket->disconnectFromServer();
}

bool ask_window_to_front(const QString& program, const QString& dir) {
    QLocalSocket socket;
    socket.connectToServer(server_name(program, dir));
    if (!socket.waitForConnected(answer_wait_ms)) return false;
    socket.write(front_request);
    if (!socket.waitForBytesWritten(answer_wait_ms)) return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(answer_wait_ms)) return false;
    }
    return socket.readLine() == front_answer;
}

void bring_to_front(QWidget& window) {
    if (window.isMinimized()) window.showNormal();
    window.raise();
    window.activateWindow();
    // A message box the window waits on stays in front of it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &window) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace inspection::ui
