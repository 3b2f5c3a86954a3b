#pragma once

#include <QString>

class QAbstractItemModel;
class QLabel;
class QListView;
class QTableView;
class QWidget;

namespace wexa {

// What the ledger's views and models share: the figure cards, the plain table,
// the card list and the day and labelled values of a card.
namespace ledger_widgets {

// A figure card: icon, label and value.
QWidget* figureCard(const QString& icon, const QString& label, QLabel* value);
QTableView* plainTable(QAbstractItemModel* model);
// Small labelled values of a card: label, colon, blank, value.
QString labelled(const QString& label, const QString& value);
// A list of multi-line cards with a small gap between them.
QListView* cardList(QAbstractItemModel* model);

}  // namespace ledger_widgets

}  // namespace wexa
