#include "common/ui/season/column_widths.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace inspection::ui {

namespace {

// As a view's item measures a cell of text: the text and a margin of the focus frame each side.
int cell_width(const QTableView& view, const QString& text) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const int grid = view.showGrid() ? 1 : 0;
    return view.fontMetrics().horizontalAdvance(text) + 2 * margin + grid;
}

}  // namespace

int widest_column(const QTableView& view) {
    return 16 * view.fontMetrics().horizontalAdvance(QChar(0x4E2D));  // 中
}

void fit_columns(QTableView& view, const std::function<QString(int column)>& widest_text) {
    // One text measured a column, instead of the rows a resize to contents looks at, which are
    // the first thousand and not the widest.
    QHeaderView& header = *view.horizontalHeader();
    header.setStretchLastSection(true);
    const int widest = widest_column(view);
    for (int column = 0; column + 1 < header.count(); ++column) {
        const int width =
            std::max(header.sectionSizeHint(column), cell_width(view, widest_text(column)));
        view.setColumnWidth(column, std::min(width, widest));
    }
}

}  // namespace inspection::ui
