#pragma once

#include <QPointer>
#include <QWidget>

#include "common/ui/dialogs.h"

namespace inspection::ui {

// The real dialogs: QMessageBox and QFileDialog over the given parent window.
class QtDialogs : public Dialogs {
public:
    void set_parent(QWidget* parent) { parent_ = parent; }
    Answer message(const QString& text, const QString& title, Buttons buttons) override;
    std::optional<QString> open_file(const QString& filter) override;

protected:
    QWidget* dialog_parent() const override { return parent_; }

private:
    QPointer<QWidget> parent_;
};

}  // namespace inspection::ui
