/*
 * Draws the label's text itself, line by line, so that the space between lines comes from pitch_
 * and not from the font.
 */
#include "common/ui/fixed_pitch_label.h"

#include <QPainter>
#include <QStyle>

namespace inspection::ui {

FixedPitchLabel::FixedPitchLabel(const QString& text, int pitch, QWidget* parent)
    : QLabel(text, parent), pitch_(pitch) {}

void FixedPitchLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // With a pitch of 20, the second line (i = 1) is centred in y 20 to 39.
        const QRect band(0, i * pitch_, width(), pitch_);
        style()->drawItemText(&painter, band, int(horizontal | Qt::AlignVCenter) | Qt::TextDontClip,
                              palette(), isEnabled(), lines[i], foregroundRole());
    }
}

}  // namespace inspection::ui
