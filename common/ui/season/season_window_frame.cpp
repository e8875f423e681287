/*
 * Gives the season's windows their common frame, buttons and list views, so that they can be found
 * by name and behave alike.
 */
#include "common/ui/season/season_window_frame.h"

#include "common/ui/season/result_table_model.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace inspection::ui {

void frame_season_window(QWidget& window, const QString& name) {
    // Without this flag a widget with a parent would be drawn inside the main window.
    window.setWindowFlag(Qt::Window);
    // Once deleted, the window is no longer found by name, and the next opening builds a new one.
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

QTableView* make_list_view(QWidget* parent, const QString& name, QAbstractItemModel* model) {
    QTableView* view = make_result_view(parent, name, model);
    // Enabling sorting sorts at once; column -1 restores the source's order.
    if (view->isSortingEnabled()) view->sortByColumn(-1, Qt::AscendingOrder);
    // Room for a six-digit figure beside a header of two characters.
    view->horizontalHeader()->setMinimumSectionSize(64);
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view] { view->resizeColumnsToContents(); });
    return view;
}

}  // namespace inspection::ui
