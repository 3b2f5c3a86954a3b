#pragma once

#include "screens/invoices/shared/invoice_save_run.h"

#include <QString>

#include <functional>
#include <utility>

// The save of an invoice as the counter and the purchase page run it: the
// service on the save runner, tried again while the database is busy, then,
// once committed, the stored number read back, the receipt printed when
// asked, the page emptied and one notice. Each page gives only what differs:
// its request and service, its texts, its receipt and its reset.
namespace wexa::sales {

enum class SaveChoice { Save, SaveAndPrint };

// The saved invoice's row id and, as stored, its number and date (those the
// page showed before the save until they are read back).
struct SavedIdentity {
    qint64 id = 0;
    QString number;
    QString date;
};

// What stays the same for every save of a page.
struct InvoiceSavePage {
    // Before the failure's text when the save is refused.
    QString failedPrefix;
    // Before the number in the notice of a saved invoice.
    QString savedPrefix;
    // The invoices' table, where the saved number and date are read back.
    QString table;
    // Whether the notice names the stored invoice number, or the row id the
    // service returned.
    bool noticeNamesStoredNumber = false;
    std::function<void(const QString&)> notice;
    // Called whenever saving() changes.
    std::function<void()> savingChanged;
};

// What differs for one save.
struct InvoiceSaveOrder {
    SaveChoice choice = SaveChoice::Save;
    // The number and date shown on the page when the save began.
    SavedIdentity shown;
    // Prints the saved invoice: empty when printed, else the failure's text.
    std::function<QString(const SavedIdentity&)> print;
    // After the commit, before the notice: the page is emptied and reloaded.
    std::function<void(const SavedIdentity&)> committed;
};

class InvoiceSaveFlow {
public:
    explicit InvoiceSaveFlow(InvoiceSavePage page) : _page(std::move(page)) {}

    bool saving() const { return _saving; }
    // A save runs, or the page is asking before one: nothing else acts.
    bool busy() const { return _saving || _asking; }

    // Runs the questions before a save (they run while idle) with the page
    // busy, so a request that reaches the page meanwhile opens no second one.
    template <class Answer>
    Answer ask(const std::function<Answer()>& questions) {
        _asking = true;
        struct Done {
            bool& asking;
            ~Done() { asking = false; }
        } done{_asking};
        return questions();
    }

    // Saves `request` through `service` on `runner` and finishes as the
    // order says; every failure ends in a notice, nothing escapes.
    template <class Request>
    void run(const InvoiceSaveRunner& runner, std::function<qint64(const Request&)> service,
             Request request, InvoiceSaveOrder order) {
        setSaving(true);
        runInvoiceSave<Request>(
            runner, std::move(service), std::move(request),
            [this, order = std::move(order)](qint64 id, const QString& failure) {
                finish(order, id, failure);
            },
            [this] { waiting(); });
    }

private:
    void setSaving(bool saving);
    void waiting();
    void finish(const InvoiceSaveOrder& order, qint64 id, const QString& failure);
    SavedIdentity readBack(const SavedIdentity& shown, qint64 id) const;

    InvoiceSavePage _page;
    bool _saving = false;
    bool _asking = false;
};

}  // namespace wexa::sales
