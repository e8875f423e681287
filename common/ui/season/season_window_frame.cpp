#include "common/ui/season/season_window_frame.h"

#include "common/ui/season/column_widths.h"
#include "common/ui/season/result_table_model.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QWidget>
#include <algorithm>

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
    if (view->isSortingEnabled()) view->sortByColumn(-1, Qt::AscendingOrder);
    // Room for a six-digit figure beside a header of two characters.
    view->horizontalHeader()->setMinimumSectionSize(64);
    const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(model);
    const auto* table = dynamic_cast<const ResultTableModel*>(proxy ? proxy->sourceModel() : model);
    if (!table) return view;
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view, table] {
        fit_columns(*view, [table](int column) { return table->widest_text(column); });
    });
    return view;
}

QRect place_beside(QSize size, int minimum_width, const QRect& main_frame, const QRect& room) {
    const int space = room.right() - main_frame.right();
    int width = size.width();
    if (space < width && space >= minimum_width) width = space;
    const int x = std::max(room.left(), std::min(main_frame.right() + 1, room.right() + 1 - width));
    return {x, std::max(room.top(), main_frame.top()), width, size.height()};
}

void move_beside(QWidget& window, const QWidget& main) {
    // The frame the window manager adds, as it is once shown; none before.
    const QSize frame = window.frameGeometry().size() - window.size();
    // Narrowed by a quarter at most: a narrower list hides more than the window beside it.
    const int minimum = std::max(window.minimumSizeHint().width(), window.width() * 3 / 4);
    const QRect place = place_beside(window.size() + frame, minimum + frame.width(),
                                     main.frameGeometry(), main.screen()->availableGeometry());
    window.resize(place.width() - frame.width(), window.height());
    window.move(place.topLeft());
}

QString reading_text() { return QStringLiteral("正在读取…"); }

void tell_unread(QWidget& window, bool shown_before, Dialogs& dialogs, const QString& reason) {
    if (!shown_before) window.close();
    dialogs.tell(reason);
}

}  // namespace inspection::ui
