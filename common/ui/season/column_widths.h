#pragma once

#include <QString>
#include <functional>

class QTableView;

namespace inspection::ui {

// Gives each column of the view but the last the width of its widest text, as widest_text(column)
// names it over the whole table, at least its header's and at most about 32 half-width
// characters (a name of 16 Chinese characters), so that one long name does not push the others
// out of sight: the model's tooltip shows a text cut there whole. The last column, the reason of
// a row, takes the rest of the width.
void fit_columns(QTableView& view, const std::function<QString(int column)>& widest_text);

// The widest a column is fitted to.
int widest_column(const QTableView& view);

}  // namespace inspection::ui
