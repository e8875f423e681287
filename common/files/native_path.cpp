#include "common/files/native_path.h"

#include <QStringList>

namespace inspection {
namespace {

constexpr char16_t first_kept = 0xDC80;
constexpr char16_t last_kept = 0xDCFF;

// The length of the valid UTF-8 sequence at bytes[at], 0 when there is none: no overlong form,
// no surrogate, nothing above U+10FFFF.
qsizetype utf8_length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype n) { return static_cast<unsigned char>(bytes[at + n]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size() || byte(1) < low || byte(1) > high) return 0;
    for (qsizetype n = 2; n < length; ++n) {
        if (byte(n) < 0x80 || byte(n) > 0xBF) return 0;
    }
    return length;
}

// Whether path[at] is a kept byte: a surrogate of the kept range that is not the second half of
// a character.
bool is_kept(QStringView path, qsizetype at) {
    const char16_t unit = path[at].unicode();
    return unit >= first_kept && unit <= last_kept && (at == 0 || !path[at - 1].isHighSurrogate());
}

// Hands the runs of text and the kept bytes of path, in order, to text and kept.
template <typename Text, typename Kept>
void split_kept(QStringView path, Text text, Kept kept) {
    qsizetype run = 0;
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (!is_kept(path, at)) continue;
        if (at > run) text(path.sliced(run, at - run));
        kept(static_cast<unsigned char>(path[at].unicode() - 0xDC00));
        run = at + 1;
    }
    if (run < path.size()) text(path.sliced(run));
}

}  // namespace

QString path_from_native(const QByteArray& bytes) {
    QString path;
    qsizetype run = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = utf8_length(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        path += QString::fromUtf8(bytes.sliced(run, at - run));
        path += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        run = ++at;
    }
    return path + QString::fromUtf8(bytes.sliced(run));
}

QByteArray native_path(const QString& path) {
    QByteArray bytes;
    split_kept(
        path, [&](QStringView text) { bytes += text.toUtf8(); },
        [&](unsigned char byte) { bytes += static_cast<char>(byte); });
    return bytes;
}

bool has_kept_bytes(const QString& path) {
    for (qsizetype at = 0; at < path.size(); ++at) {
        if (is_kept(path, at)) return true;
    }
    return false;
}

namespace {

// One name of a path. Whatever else of a name that is not all UTF-8 looks like text is a
// misreading of its bytes: every byte beyond ASCII is shown.
QString shown_name(const QString& name) {
    if (!has_kept_bytes(name)) return name;
    QString shown;
    for (const char byte : native_path(name)) {
        const auto value = static_cast<unsigned char>(byte);
        shown += value < 0x80 ? QString(QLatin1Char(byte))
                              : QStringLiteral("\\x") + QString::number(value, 16).toUpper();
    }
    return shown;
}

}  // namespace

QString shown_path(const QString& path) {
    QStringList names;
    for (const QStringView name : QStringView(path).split(QLatin1Char('/'))) {
        names.append(shown_name(name.toString()));
    }
    return names.join(QLatin1Char('/'));
}

}  // namespace inspection
