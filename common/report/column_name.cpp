#include "common/report/column_name.h"

#include "common/xls/cell_address.h"

#include <array>

namespace inspection::report {

QString column_name(int k) {
    // Built once: every cell address of a report starts with one of them.
    static const std::array<QString, xls::max_columns> names = [] {
        std::array<QString, xls::max_columns> all;
        for (int c = 0; c < xls::max_columns; ++c) all[c] = xls::column_letters(c);
        return all;
    }();
    if (k < 1 || k > xls::max_columns) return {};
    return names[k - 1];
}

}  // namespace inspection::report
