#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

namespace wexa::returns {

// One item of the chosen invoice; quantities in its base unit.
struct ReturnLine {
    qint64 itemId = 0;
    QString name;
    QString unitName;
    double originalQty = 0;
    double previouslyReturned = 0;
    double remaining = 0;
    double price = 0;
    QString qtyText = QStringLiteral("0");

    // From one returnable-items row of the return service.
    static ReturnLine fromMap(const Row& row);
    // The typed quantity, "," read as the decimal point as on the invoice
    // screens, kept within 0 and what remains.
    double qty() const;
    double total() const { return qty() * price; }
    // Run on every change of the text: above what remains, the text becomes
    // the remaining quantity with two decimals; true then (select it all, so
    // the next key replaces it).
    bool clamp();
};

struct Settlement {
    double cash = 0;
    double bank = 0;
    double due = 0;
};
// How the value of the lines would be settled, split like the invoice's
// remaining cash, bank and due; only shown, the service splits on saving.
Settlement autoSettlement(double subtotal, double availableRefund, const Row& financialInfo);

// What loading an invoice brings back from the worker.
struct LoadedInvoice {
    Rows items;
    double availableRefund = 0;
    Row financialInfo;
};

// The return screen without widgets: the chosen invoice, its lines and the
// quantities typed, the settlement preview, the checks and the save.
class ReturnLogic {
public:
    ReturnLogic(AppUser user, bool isSales, std::optional<Row> prefill = std::nullopt,
                bool correctionMode = false);

    bool isSales() const { return _isSales; }
    bool correctionMode() const { return _correction; }
    // A correction has ended: the page is a plain return page from now on,
    // its prefill spent.
    void leaveCorrection();
    const std::optional<Row>& prefill() const { return _prefill; }
    QString title() const;
    // The notice band, empty without a prefill.
    QString band() const;
    QString invoiceHint() const;

    // Loading an invoice: begun here, fetched on a worker, finished here; an
    // answer older than the newest load begun is dropped.
    struct LoadTicket {
        quint64 generation = 0;
        bool isSales = true;
        Row invoice;
    };
    LoadTicket beginLoad(const Row& invoice);
    // Safe on a worker; nullopt (and a log line) when a read failed.
    static std::optional<LoadedInvoice> fetch(const LoadTicket& ticket);
    // A failed load leaves the page as it was. True when applied.
    bool finishLoad(const LoadTicket& ticket, const std::optional<LoadedInvoice>& loaded);
    // Fetches on a worker; `applied` runs when the newest load was taken.
    void load(const Row& invoice, std::function<void()> applied);
    // A load was begun and has not answered yet.
    bool loading() const { return _load.busy(); }

    const std::optional<Row>& selectedInvoice() const { return _selected; }
    QString invoiceLabel() const { return _label; }
    const QList<ReturnLine>& lines() const { return _lines; }
    double availableRefund() const { return _available; }
    const Row& financialInfo() const { return _info; }

    // The typed text of a line, clamped; true when it was replaced.
    bool setQuantityText(int index, const QString& text);
    void fillAllQuantities();
    double subtotal() const;
    Settlement settlement() const;

    // The checks of a save in their order: the notice that stops it, or the
    // lines to send (item_id, qty, price of each line with a quantity).
    struct SaveCheck {
        QString notice;
        Rows lines;
    };
    SaveCheck checkSave() const;
    QString confirmMessage() const;

    bool saving() const { return _saving; }
    struct SaveOutcome {
        bool saved = false;
        QString notice;
        // Call the module back: a correction's return was saved.
        bool correctionDone = false;
    };
    // Saves the checked lines; on success the page is emptied. The caller
    // asks for confirmation between checkSave and save.
    SaveOutcome save(const SaveCheck& check, const QString& notes);

private:
    void take(const Row& invoice, const LoadedInvoice& loaded);

    AppUser _user;
    bool _isSales;
    std::optional<Row> _prefill;
    bool _correction;
    NewestLoad _load{QStringLiteral("invoice to return")};
    std::optional<Row> _selected;
    QString _label;
    QList<ReturnLine> _lines;
    double _available = 0;
    Row _info;
    bool _saving = false;
};

// --- the invoice picker: every invoice of the mode in the company and
// fiscal year that is not reversed, whose number or party name contains the
// text, newest id first. Safe on a worker; throws.
QString pickerSql(bool isSales);
Rows searchInvoices(bool isSales, const QString& text);

}  // namespace wexa::returns
