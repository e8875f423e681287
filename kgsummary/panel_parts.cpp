#include "kgsummary/panel_parts.h"

#include <QApplication>
#include <QPalette>

namespace inspection::kgsummary {

namespace {

// Gap between a label and the control right of it.
constexpr int label_gap = 4;

}  // namespace

QGroupBox* add_group(QWidget* parent, const char* name, const QString& title, QRect rect,
                     const QColor& caption_colour) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromUtf8(name));
    group->setGeometry(rect);
    // A group covers what lies beneath it, as the query panel covers the welcome label.
    group->setAutoFillBackground(true);
    QPalette palette = group->palette();
    palette.setColor(QPalette::WindowText, caption_colour);
    group->setPalette(palette);
    return group;
}

void keep_window_text_colour(QLabel* label) {
    const QPalette window = QApplication::palette(label);
    QPalette palette = label->palette();
    for (const auto state : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(state, QPalette::WindowText, window.color(state, QPalette::WindowText));
    }
    label->setPalette(palette);
}

QLabel* add_label_before(QWidget* group, const QString& text, QRect control, int width) {
    auto* label = new QLabel(text, group);
    label->setGeometry(control.x() - label_gap - width, control.y(), width, control.height());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    keep_window_text_colour(label);
    return label;
}

}  // namespace inspection::kgsummary
