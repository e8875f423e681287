/*
 * Draws and measures text with the same font, built by page_font, so that a size measured here
 * fits what text draws. A box reaches text already in dots, as rect makes it, while line_height
 * and text_width divide by dots_ and answer in millimetres. Both measure on the painter's own
 * device, because a point size takes a different number of dots on each device.
 */
#include "common/inspection_report/page_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace inspection::inspection_report {
namespace {

const QStringList& font_families() {
    static const QStringList families = {QStringLiteral("WenQuanYi Zen Hei"),
                                         QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("SimHei"), QStringLiteral("SimSun")};
    return families;
}

}  // namespace

QFont page_font(double points, bool bold) {
    QFont font;
    font.setFamilies(font_families());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool page_font_available() {
    const QStringList installed = QFontDatabase::families();
    return std::any_of(font_families().begin(), font_families().end(),
                       [&](const QString& family) { return installed.contains(family); });
}

QString page_font_missing_text() {
    return QStringLiteral("找不到中文字体（文泉驿正黑或思源黑体），报告没有写出。");
}

void PageCanvas::text(const QRectF& box, const QString& text, double points, int flags, bool bold) {
    painter_.setFont(page_font(points, bold));
    painter_.drawText(box, flags, text);
}

double PageCanvas::line_height(double points) const {
    return QFontMetricsF(page_font(points), painter_.device()).height() / dots_;
}

double PageCanvas::text_width(const QString& text, double points, bool bold) const {
    const QFontMetricsF metrics(page_font(points, bold), painter_.device());
    // Ink can reach past the advance, so the larger one counts: an advance of 118 dots with ink
    // 120 wide gives 120.
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) / dots_;
}

}  // namespace inspection::inspection_report
