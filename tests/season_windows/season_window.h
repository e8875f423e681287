#pragma once

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <vector>

#include "bureau_windows/bureau_window.h"
#include "support/event_loop.h"

namespace inspection::season_windows {

using bureau_windows::Record;
using test_support::field;
using test_support::Message;

// A table view as the user reads it: its header texts, then its rows in the order shown.
struct ShownTable {
    QStringList columns;
    std::vector<QStringList> rows;
};

inline ShownTable shown(const QTableView& view) {
    const QAbstractItemModel& model = *view.model();
    ShownTable table;
    for (int column = 0; column < model.columnCount(); ++column) {
        table.columns.append(model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells.append(model.index(row, column).data().toString());
        }
        table.rows.push_back(cells);
    }
    return table;
}

// The rows shown at these places selected, as a user selects them with Ctrl.
inline void select_rows(QTableView& view, std::initializer_list<int> rows) {
    view.clearSelection();
    for (const int row : rows) {
        view.selectionModel()->select(view.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// A season window of the bureau window: found by its name, its views read, its buttons clicked.
class SeasonWindowTest : public bureau_windows::BureauWindowTest<> {
protected:
    // The open season window named name, or nullptr.
    QWidget* season_window(const QString& name) {
        return window_.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    QWidget& open_window(const QString& name) {
        QWidget* window = season_window(name);
        if (!window) throw std::runtime_error("no window " + name.toStdString());
        return *window;
    }
    template <typename Control = QWidget>
    Control& in_window(const QString& window, const QString& name) {
        auto* control = open_window(window).findChild<Control*>(name);
        if (!control) throw std::runtime_error("no control " + name.toStdString());
        return *control;
    }
    ShownTable table(const QString& window, const QString& view) {
        return shown(in_window<QTableView>(window, view));
    }
    // Clicks the button, then waits for what it starts on workers.
    void press(const QString& window, const QString& button) {
        QTest::mouseClick(&in_window<QPushButton>(window, button), Qt::LeftButton);
        test_support::finish_readings();
    }
    // 导出… of the window, saved as path: the outcome told, the path suggested in 数据 under
    // suggested, and the bytes written.
    QByteArray export_from(const QString& window, const QString& path, const QString& suggested) {
        dialogs_.answer_save_file(path);
        dialogs_.answer_ok();
        press(window, QStringLiteral("导出…"));
        EXPECT_EQ(dialogs_.take_messages(),
                  std::vector<Message>{test_support::ok_message(QStringLiteral("已导出：") +
                                                                QDir::toNativeSeparators(path))});
        EXPECT_EQ(dialogs_.save_dialogs().back().suggested,
                  dir_.file(QStringLiteral("数据/") + suggested));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A record file in 历年数据 holding the records.
    QString archive(const QString& name, const std::vector<Record>& records) {
        const QString path = dir_.file(QStringLiteral("历年数据/") + name);
        make_file(path, records);
        return path;
    }
    // A file that is not a record file at all.
    QString damaged_file(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        return path;
    }
    // A kindergarten's code; a class has none, and its lists leave 编码 empty.
    QString code_of(const QString& code) const {
        return program_.name == std::string("kgsummary") ? code : QString();
    }
    // A list's row: district, name and the code, empty for a class.
    QStringList listed(const QString& district, const QString& name, const QString& code) const {
        return {district, name, code_of(code)};
    }
    QStringList list_columns() const {
        return {QStringLiteral("区县"), QStringLiteral("名称"), QStringLiteral("编码")};
    }
};

}  // namespace inspection::season_windows
