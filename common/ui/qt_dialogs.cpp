#include "common/ui/qt_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace inspection::ui {

Answer QtDialogs::message(const QString& text, const QString& title, Buttons buttons) {
    QMessageBox box(parent_);
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    switch (buttons) {
        case Buttons::ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::ok_cancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::yes_no:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::yes_no_default_no:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Enter pressed at once, Escape and closing the box then all mean no.
            box.setDefaultButton(QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok:
            return Answer::ok;
        case QMessageBox::Yes:
            return Answer::yes;
        case QMessageBox::No:
            return Answer::no;
        default:
            // Cancel arrives here, as does any result without a case above.
            return buttons == Buttons::ok_cancel ? Answer::cancel : Answer::no;
    }
}

std::optional<QString> QtDialogs::open_file(const QString& filter) {
    return open_titled_file(QString(), filter);
}

}  // namespace inspection::ui
