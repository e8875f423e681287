#include "common/ui/season/season_window_frame.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

namespace inspection::ui {

void frame_season_window(QWidget& window, const QString& name) {
    window.setWindowFlag(Qt::Window);
    window.setAttribute(Qt::WA_DeleteOnClose);
    window.setObjectName(name);
    window.setWindowTitle(name);
}

QPushButton* add_button(QBoxLayout& row, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(text);
    row.addWidget(button);
    return button;
}

}  // namespace inspection::ui
