#include "tools/bureautool/report_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace inspection::bureautool {
namespace {

const QStringList& font_families() {
    static const QStringList families = {QStringLiteral("WenQuanYi Zen Hei"),
                                         QStringLiteral("Noto Sans CJK SC"),
                                         QStringLiteral("SimHei"), QStringLiteral("SimSun")};
    return families;
}

}  // namespace

QFont report_font(double points, bool bold) {
    QFont font;
    font.setFamilies(font_families());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool report_font_available() {
    const QStringList installed = QFontDatabase::families();
    return std::any_of(font_families().begin(), font_families().end(),
                       [&](const QString& family) { return installed.contains(family); });
}

void ReportCanvas::text(const QRectF& box, const QString& text, double points, int flags,
                        bool bold) {
    painter_.setFont(report_font(points, bold));
    painter_.drawText(box, flags, text);
}

double ReportCanvas::line_height(double points) const {
    return QFontMetricsF(report_font(points), painter_.device()).height() / dots_;
}

double ReportCanvas::text_width(const QString& text, double points, bool bold) const {
    const QFontMetricsF metrics(report_font(points, bold), painter_.device());
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width()) / dots_;
}

}  // namespace inspection::bureautool
