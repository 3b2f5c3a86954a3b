#pragma once

#include "invoicing/invoice_line.h"
#include "screens/invoices/counter/counter_sales_logic.h"

#include <QList>
#include <QString>

#include <optional>

namespace wexa::sales {

// One held draft: what the screen showed when it was last held. The lines
// are values, so the screen and the draft never share one.
struct HeldSalesInvoice {
    QString id;     // "sale_hold_" + n, fixed
    QString title;  // renamable
    InvoiceScreen content;

    int lineCount() const { return static_cast<int>(content.cart.size()); }
    // Sum of quantity x price of the held lines (not of the screen).
    double heldTotal() const;
};

// The counter's held drafts, in page memory only. Numbers run 1, 2, 3 ...
// and are never reused while the page lives.
class SalesDraftsLogic {
public:
    SalesDraftsLogic(CounterSalesLogic& counter, SalesDialogs& dialogs);

    // A new empty draft becomes current; the screen is emptied but keeps its
    // bank account. What the screen showed is not held first.
    void newPending();
    // The screen into the current draft; the screen stays as it is.
    void holdCurrent();
    // Holds the screen, then shows the chosen draft as it is then held.
    void switchTo(const QString& id);
    // After confirmation: the current draft is dropped and the first one
    // left (or a new one) is shown, every field of it.
    void closeCurrent();
    // Asks for a new title, then confirmation.
    void renameCurrent();
    // A committed sale: the current draft keeps its id and title but no longer
    // holds the sold cart.
    void currentSaved();
    // The same for a draft that is no longer on screen; the screen is left
    // as it is.
    void saved(const QString& id);

    const QList<HeldSalesInvoice>& drafts() const { return _drafts; }
    QString currentId() const { return _currentId; }
    const HeldSalesInvoice* current() const;
    // The drafts as the phone's sheet lists them, in order.
    QList<DraftTile> sheetTiles() const;

private:
    void show(const HeldSalesInvoice& draft);
    qsizetype indexOf(const QString& id) const;

    CounterSalesLogic& _counter;
    SalesDialogs& _dialogs;
    QList<HeldSalesInvoice> _drafts;
    QString _currentId;
    int _draftCounter = 0;
};

}  // namespace wexa::sales
