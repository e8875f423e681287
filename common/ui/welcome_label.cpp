/*
 * Builds the greeting label with its font, place and alignment; the parent owns it.
 */
#include "common/ui/welcome_label.h"

#include "common/ui/fixed_pitch_label.h"
#include "common/ui/window_font.h"

namespace inspection::ui {

namespace {

constexpr int welcome_font_size = 35;

}  // namespace

QLabel* add_welcome_label(QWidget* parent, const QString& text, QRect rect) {
    // The pitch is 35 + 1 = 36, one pixel above the type size.
    auto* label = new FixedPitchLabel(text, welcome_font_size + 1, parent);
    label->setObjectName(QStringLiteral("标签44"));
    label->setGeometry(rect);
    label->setFont(window_font(welcome_font_size));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace inspection::ui
