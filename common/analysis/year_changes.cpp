#include "common/analysis/year_changes.h"

#include <QLocale>
#include <cmath>

#include "common/text/lenient_number.h"

namespace inspection::analysis {

namespace {

// A figure as the change text shows it: whole numbers without decimals.
QString figure_text(double value) { return QLocale::c().toString(value, 'g', 15); }

QString direction_text(double then, double now) {
    const double difference = now - then;
    const QString direction = difference > 0 ? QStringLiteral("增加") : QStringLiteral("减少");
    // A change from 0 has no percentage, so the plain difference is shown: 0 to 15 reads 增加 15,
    // while 120 to 1200 reads 增加 900%.
    if (then == 0) return direction + QLatin1Char(' ') + figure_text(std::fabs(difference));
    // Multiplied first, so that a half per cent such as 51 of 40 rounds up as it should.
    const double per_cent = std::round(std::fabs(difference) * 100 / std::fabs(then));
    return direction + QLatin1Char(' ') + figure_text(per_cent) + QLatin1Char('%');
}

// Both bounds must be exceeded. With bounds of 20 and 0.5, 10 to 25 is passed over for its
// difference of 15, and 1000 to 1100 for its share of 0.1. From 0 the absolute bound decides
// alone, which also avoids dividing by zero.
bool unusual(const ChangeBound& bound, double then, double now) {
    const double difference = std::fabs(now - then);
    if (!above(difference, bound.absolute)) return false;
    return then == 0 || above(difference / std::fabs(then), bound.relative);
}

// The change of one bound's figure from was to now, both trimmed, when it is one to list.
void add_change(const RecordKind& kind, const ChangeBound& bound, const QString& was,
                const QString& is, std::vector<YearChange>& changes) {
    if (was.isEmpty() && is.isEmpty()) return;
    if (was.isEmpty() || is.isEmpty()) {
        const QString name = field_caption(kind, bound.field);
        const QString text = was.isEmpty() ? QStringLiteral("%1：去年未填，今年 %2").arg(name, is)
                                           : QStringLiteral("%1：去年 %2，今年未填").arg(name, was);
        changes.push_back({bound.field, was, is, text});
        return;
    }
    if (!unusual(bound, lenient_number(was), lenient_number(is))) return;
    changes.push_back({bound.field, was, is, change_text(kind, bound.field, was, is)});
}

// Filled, ASCII and not starting or ending in a blank: a text that trimming leaves as it is and
// that reads as the same number from UTF-8 as from its text.
bool plain(QUtf8StringView text) {
    if (text.isEmpty()) return false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return !blank(text.front()) && !blank(text.back());
}

}  // namespace

std::vector<YearChange> year_changes(const RecordKind& kind, const FieldText& now,
                                     const FieldText& then) {
    std::vector<YearChange> changes;
    for (const ChangeBound& bound : kind.rules.changes) {
        add_change(kind, bound, then(bound.field).trimmed(), now(bound.field).trimmed(), changes);
    }
    return changes;
}

std::vector<YearChange> year_changes(const RecordKind& kind, const FieldUtf8& now,
                                     const FieldUtf8& then) {
    std::vector<YearChange> changes;
    for (const ChangeBound& bound : kind.rules.changes) {
        const QUtf8StringView was = then(bound.field);
        const QUtf8StringView is = now(bound.field);
        if (plain(was) && plain(is) && !unusual(bound, lenient_number(was), lenient_number(is))) {
            continue;
        }
        add_change(kind, bound, was.toString().trimmed(), is.toString().trimmed(), changes);
    }
    return changes;
}

QString change_text(const RecordKind& kind, int field, const QString& then, const QString& now) {
    return QStringLiteral("%1：去年 %2，今年 %3，%4")
        .arg(field_caption(kind, field), then, now,
             direction_text(lenient_number(then), lenient_number(now)));
}

QString no_counterpart_text(const RecordKind& kind) {
    return kind.code ? QStringLiteral("去年无此园") : QStringLiteral("去年无此班");
}

}  // namespace inspection::analysis
