#include "common/ui/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace inspection::ui {

namespace {

// The ending a "description|*.ext" filter asks for, with its dot; empty for any other pattern.
QString filter_ending(const QString& filter) {
    // For "Text|*.txt" the match is at 4, and skipping two characters leaves ".txt". "All|*.*"
    // leaves ".*" and "Data|*.a *.b" leaves ".a *.b"; both name no single ending and give an empty
    // string.
    const qsizetype star = filter.lastIndexOf(QStringLiteral("|*."));
    if (star < 0) return {};
    const QString ending = filter.mid(star + 2);
    return ending.contains(QLatin1Char('*')) || ending.contains(QLatin1Char(' ')) ? QString()
                                                                                  : ending;
}

// 确定 and 取消 that accept and reject the dialog: Chinese whatever Qt's translation.
QDialogButtonBox* ok_cancel_buttons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// "Text|*.txt" becomes "Text (*.txt)"; a filter without a bar passes unchanged.
QString qt_file_filter(const QString& filter) {
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0) return filter;
    return filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
}

std::optional<QString> Dialogs::open_titled_file(const QString& title, const QString& filter) {
    const QString path =
        QFileDialog::getOpenFileName(dialog_parent(), title, QString(), qt_file_filter(filter));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

std::optional<QString> Dialogs::choose_folder(const QString& title, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(dialog_parent(), title, start);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

std::optional<QString> Dialogs::save_file(const QString& title, const QString& suggested,
                                          const QStringList& filters) {
    QStringList qt_filters;
    for (const QString& filter : filters) qt_filters << qt_file_filter(filter);
    // Goes in as the preselected filter and comes back as the one the user picked.
    QString chosen_filter = qt_filters.value(0);
    QString path = QFileDialog::getSaveFileName(
        dialog_parent(), title, suggested, qt_filters.join(QStringLiteral(";;")), &chosen_filter);
    if (path.isEmpty()) return std::nullopt;
    // The chosen Qt filter is matched by position to its original. If it is not found, the index
    // is -1, value() yields an empty string and no ending is added.
    const QString ending = filter_ending(filters.value(int(qt_filters.indexOf(chosen_filter))));
    // With ".txt" chosen, "report" becomes "report.txt", while a name that already has a suffix is
    // kept.
    if (!ending.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += ending;
    return path;
}

std::optional<bool> Dialogs::confirm_with_option(const QString& title, const QString& text,
                                                 const QString& option, bool checked) {
    // The dialog lives on the stack and owns its controls, so the check box must be read before
    // this function returns.
    QDialog dialog(dialog_parent());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(text, &dialog));
    auto* box = new QCheckBox(option, &dialog);
    box->setChecked(checked);
    layout->addWidget(box);
    layout->addWidget(ok_cancel_buttons(dialog));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return box->isChecked();
}

std::optional<VerdictChoice> Dialogs::choose_verdict(const QString& title, const QStringList& items,
                                                     QDate date) {
    QDialog dialog(dialog_parent());
    dialog.setWindowTitle(title);
    auto* layout = new QFormLayout(&dialog);
    auto* verdict = new QComboBox(&dialog);
    verdict->addItems(items);
    layout->addRow(QStringLiteral("年检结果："), verdict);
    auto* day = new QDateEdit(date, &dialog);
    day->setCalendarPopup(true);
    day->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    layout->addRow(QStringLiteral("年检日期："), day);
    layout->addRow(ok_cancel_buttons(dialog));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // With an empty items list the index is -1, so callers should pass at least one item.
    return VerdictChoice{verdict->currentIndex(), day->date()};
}

bool Dialogs::open_with_desktop(const QString& path) {
    // The conversion makes a proper file URL, so characters such as # or % in a path are not read
    // as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace inspection::ui
