#pragma once

#include <QMainWindow>

#include "common/ui/clock.h"
#include "common/ui/dialogs.h"

namespace inspection::kgfill {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QString& program_dir, ui::Dialogs& dialogs, ui::Clock& clock,
               QWidget* parent = nullptr);

private:
    QString program_dir_;
    ui::Dialogs& dialogs_;
    ui::Clock& clock_;
};

}  // namespace inspection::kgfill
