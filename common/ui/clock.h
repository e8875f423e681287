#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace inspection::ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    // The moment a file is stamped with. By default today() at the system's time of day, so a
    // clock that only sets the day keeps stamps on that day.
    virtual QDateTime now() const { return QDateTime(today(), QTime::currentTime()); }
};

}  // namespace inspection::ui
