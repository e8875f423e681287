#pragma once

#include <QComboBox>
#include <QString>
#include <optional>
#include <vector>

namespace inspection::ui {

// A drop-down of "all" and a choice of texts, the choice kept apart from the items shown so that
// an empty text (a record without district) is a choice of its own.
class ChoiceBox {
public:
    ChoiceBox(QWidget* parent, const QString& name, const QString& all);

    QComboBox* box() const { return box_; }
    std::optional<QString> chosen() const;
    // Offers choices in their order, keeping the choice made: one no longer offered stays, last.
    void offer(std::vector<QString> choices);

private:
    QString all_;
    QComboBox* box_;
    std::vector<QString> choices_;
};

}  // namespace inspection::ui
