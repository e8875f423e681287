#pragma once

#include <QString>
#include <array>
#include <cassert>

namespace inspection::kgfill {

// The in-memory record: 57 texts numbered from 1. Slot n carries field mn for n up to 50; slot
// 50 stays empty in this program and slots 51 to 57 are never used.
class RecordSlots {
public:
    static constexpr int count = 57;

    QString& operator[](int n) {
        assert(n >= 1 && n <= count);
        return texts_[n - 1];
    }
    const QString& operator[](int n) const {
        assert(n >= 1 && n <= count);
        return texts_[n - 1];
    }

private:
    std::array<QString, count> texts_;
};

}  // namespace inspection::kgfill
