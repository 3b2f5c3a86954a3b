#pragma once

#include <QString>

class QLabel;
class QTableView;

namespace wexa {

// What the statement's tabs share: the table's look and the centred text
// shown in its place.
namespace statement_widgets {

void setUpTable(QTableView* table);
QLabel* centredText(const QString& text);

}  // namespace statement_widgets

}  // namespace wexa
