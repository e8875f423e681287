/*
 * Brings the message boxes of a child process back as bytes: the child runs the command and writes
 * them to a stream, and the parent rebuilds them.
 */
#include "support/messages_on_full_disk.h"

#include <QDataStream>
#include <QIODevice>

#include "support/full_disk.h"

namespace inspection::test_support {

std::optional<std::vector<Message>> messages_on_full_disk(ScriptedDialogs& dialogs, qint64 limit,
                                                          int answers,
                                                          const std::function<void()>& command) {
    const std::optional<QByteArray> passed = on_full_disk(limit, [&] {
        // Queued inside the child, so the answers do not remain in this process's dialogs.
        dialogs.answer_ok(answers);
        command();
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        for (const Message& message : dialogs.take_messages()) {
            // The reading loop below must take the same fields in the same order and types.
            out << message.text << message.title << static_cast<int>(message.buttons);
        }
        return bytes;
    });
    if (!passed) return std::nullopt;
    std::vector<Message> messages;
    QDataStream in(*passed);
    // No messages give an empty list, which differs from the nullopt of a failed child.
    while (!in.atEnd()) {
        Message message;
        int buttons = 0;
        in >> message.text >> message.title >> buttons;
        message.buttons = static_cast<ui::Buttons>(buttons);
        messages.push_back(message);
    }
    return messages;
}

}  // namespace inspection::test_support
