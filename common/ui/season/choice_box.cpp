/*
 * Keeps a list of texts in step with a combo box whose first item stands for all, so item n shows
 * choice n - 1; refilling rebuilds both and puts the earlier choice back.
 */
#include "common/ui/season/choice_box.h"

#include <algorithm>

namespace inspection::ui {

ChoiceBox::ChoiceBox(QWidget* parent, const QString& name, const QString& all)
    : all_(all), box_(new QComboBox(parent)) {
    box_->setObjectName(name);
    box_->addItem(all);
}

std::optional<QString> ChoiceBox::chosen() const {
    const int index = box_->currentIndex();
    if (index <= 0) return std::nullopt;
    return choices_[std::size_t(index - 1)];
}

void ChoiceBox::offer(std::vector<QString> choices) {
    const std::optional<QString> kept = chosen();
    if (kept && std::find(choices.begin(), choices.end(), *kept) == choices.end()) {
        choices.push_back(*kept);
    }
    // Clearing and refilling move the current index; unblocked, listeners of currentIndexChanged
    // would run while choices_ still holds the old list.
    const QSignalBlocker quiet(box_);
    box_->clear();
    box_->addItem(all_);
    for (const QString& choice : choices) {
        box_->addItem(choice.isEmpty() ? QStringLiteral("（空）") : choice);
    }
    choices_ = std::move(choices);
    if (kept) {
        box_->setCurrentIndex(
            int(std::find(choices_.begin(), choices_.end(), *kept) - choices_.begin()) + 1);
    }
}

}  // namespace inspection::ui
