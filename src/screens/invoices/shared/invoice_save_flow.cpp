/*
 * Takes a save from the service's answer to the user's notice. A refused save gives its notice and
 * stops; a committed one is read back, printed if asked, handed to the page's committed callback
 * and then announced. The saving flag goes up before the service runs and comes down last in
 * finish, so the page stays busy through printing and reset.
 */
#include "screens/invoices/shared/invoice_save_flow.h"

#include "db/app_database.h"
#include "db/sql_executor.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/support_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

namespace wexa::sales {

void InvoiceSaveFlow::setSaving(bool saving) {
    _saving = saving;
    if (_page.savingChanged)
        _page.savingChanged();
}

void InvoiceSaveFlow::waiting() {
    _page.notice(support_text::kWaitingForDatabase);
}

// Starts from the shown values and replaces only what the row supplies: with no row, or a blank
// column, the shown number or date stays. Exceptions from the query pass on to finish, which
// catches them.
SavedIdentity InvoiceSaveFlow::readBack(const SavedIdentity& shown, qint64 id) const {
    SavedIdentity saved = shown;
    saved.id = id;
    // A table name cannot be a bound parameter, so it goes into the text in quotes; the id is
    // bound.
    const Rows rows = AppDatabase::instance().db().rawQuery(
        QStringLiteral("SELECT invoice_number, date FROM \"%1\" WHERE id=? LIMIT 1")
            .arg(_page.table),
        {id});
    if (rows.isEmpty())
        return saved;
    const QString number = toText(rows.first().value(QStringLiteral("invoice_number"))).trimmed();
    const QString date = toText(rows.first().value(QStringLiteral("date"))).trimmed();
    if (!number.isEmpty())
        saved.number = number;
    if (!date.isEmpty())
        saved.date = date;
    return saved;
}

void InvoiceSaveFlow::finish(const InvoiceSaveOrder& order, qint64 id, const QString& failure) {
    // An id of 0 or less counts as refused even without a failure text. The committed callback is
    // not called here, so the page is not reset.
    if (!failure.isEmpty() || id <= 0) {
        _page.notice(_page.failedPrefix + failure);
        setSaving(false);
        return;
    }
    // From here on the invoice is committed: nothing that follows may turn it
    // into a failure, or it would be entered again.
    const bool print = order.choice == SaveChoice::SaveAndPrint;
    // Set before the read, so that a throw still leaves the new id with the shown number and date.
    SavedIdentity saved = order.shown;
    saved.id = id;
    QString printFailure;
    try {
        saved = readBack(order.shown, id);
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << "the saved invoice could not be read back; its number is shown as given:"
            << error.what();
        // Only the receipt needs the stored number: it is not printed with
        // one that may be wrong.
        if (print)
            printFailure = userText(error);
    }
    bool printed = false;
    if (print && printFailure.isEmpty()) {
        try {
            printFailure = order.print(saved);
        } catch (const std::exception& error) {
            printFailure = userText(error);
        }
        printed = printFailure.isEmpty();
    }
    // Called even when printing failed, because the invoice is stored either way.
    order.committed(saved);
    const QString number = _page.noticeNamesStoredNumber ? saved.number : QString::number(saved.id);
    if (!printFailure.isEmpty())
        _page.notice(_page.savedPrefix + number + ui_text::kSavedPrintFailed + printFailure);
    else if (printed)
        _page.notice(_page.savedPrefix + number + ui_text::kSavedPrinted);
    else
        _page.notice(_page.savedPrefix + number + ui_text::kSavedDone);
    setSaving(false);
}

}  // namespace wexa::sales
