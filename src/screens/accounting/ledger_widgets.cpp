/*
 * Builds the small widgets and card texts shared by the ledger's views and models. The table and
 * card list take a model that the caller keeps alive, since setting a model on a Qt view does not
 * hand over ownership.
 */
#include "screens/accounting/ledger_widgets.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/py_muted.h"
#include "ui/table_rows.h"
#include "ui/wexa_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QVBoxLayout>

namespace wexa::ledger_widgets {

// A figure card: icon, label and value.
QWidget* figureCard(const QString& icon, const QString& label, QLabel* value) {
    // The card starts without a parent, so the caller has to place it. The value label comes from
    // the caller, who can keep the pointer and change the figure later.
    auto* card = new WexaCard(nullptr, {10, 8, 10, 8}, 10);
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel;
    // The pixmap is set only in this callback, so the muted colour is looked up again for each
    // theme.
    onThemeChange(picture, [picture, icon] {
        picture->setPixmap(MaterialIcon::pixmap(icon, AppTheme::muted(picture), 22));
    });
    row->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->addWidget(new PyMuted(label));
    text->addWidget(value);
    row->addLayout(text, 1);
    card->body()->addLayout(row);
    return card;
}

QTableView* plainTable(QAbstractItemModel* model) {
    auto* table = new QTableView;
    table->setModel(model);
    setUpRowTable(table);
    table->setWordWrap(true);
    return table;
}

// Small labelled values of a card: label, colon, blank, value.
QString labelled(const QString& label, const QString& value) {
    return label + QStringLiteral(": ") + value;
}

// A list of multi-line cards with a small gap between them.
QListView* cardList(QAbstractItemModel* model) {
    auto* list = new QListView;
    list->setModel(model);
    list->setWordWrap(true);
    list->setSpacing(3);
    // Wrapped cards differ in height, so each item has to be measured by itself.
    list->setUniformItemSizes(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

}  // namespace wexa::ledger_widgets
