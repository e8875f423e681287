/*
 * Builds fonts sized in pixels, so that their height does not vary with the screen's resolution.
 */
#include "common/ui/window_font.h"

#include <QApplication>
#include <QStringList>

namespace inspection::ui {

QFont window_font(int pixel_size) {
    QFont font;
    // Qt tries these in order and takes the first family installed.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixel_size);
    return font;
}

QFont system_font(int pixel_size) {
    QFont font;
    font.setFamily(QApplication::font().family());
    font.setPixelSize(pixel_size);
    return font;
}

}  // namespace inspection::ui
