#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace inspection::inspection_report {

// A painter on pages of the report, measured in millimetres, so that the layout reads as the
// printed page does; fonts in points.
class PageCanvas {
public:
    PageCanvas(QPainter& painter, double dots_per_mm) : painter_(painter), dots_(dots_per_mm) {}

    QPainter& painter() { return painter_; }
    double dots(double mm) const { return mm * dots_; }
    QRectF rect(double left, double top, double width, double height) const {
        return {dots(left), dots(top), dots(width), dots(height)};
    }
    QPointF point(double left, double top) const { return {dots(left), dots(top)}; }

    // Text in the report's Chinese font within a box; flags as QPainter takes them.
    void text(const QRectF& box, const QString& text, double points, int flags, bool bold = false);
    // The height in millimetres a line of the font takes.
    double line_height(double points) const;
    // The width in millimetres the text takes on one line, its glyphs' ink included.
    double text_width(const QString& text, double points, bool bold = false) const;

private:
    QPainter& painter_;
    double dots_;
};

// The report's font: a CJK font the system has, in the order of preference.
QFont page_font(double points, bool bold = false);

// Whether the system has one of the report's CJK fonts; without one the Chinese cannot be shown.
bool page_font_available();
// What a report without such a font tells: nothing was written.
QString page_font_missing_text();

}  // namespace inspection::inspection_report
