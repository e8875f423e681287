#pragma once

#include <QDate>

namespace inspection::ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

}  // namespace inspection::ui
