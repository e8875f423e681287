#pragma once

#include <QLabel>

namespace inspection::ui {

// A label whose lines follow each other at a fixed pitch in pixels, each centred in its band.
// The form is laid out for the line pitch of 宋体; a substitute font with a larger line gap would
// otherwise push the second line of a "其中：" label into the next row.
class FixedPitchLabel : public QLabel {
public:
    FixedPitchLabel(const QString& text, int pitch, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pitch_;
};

}  // namespace inspection::ui
