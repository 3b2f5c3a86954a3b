/*
 * Keeps the state and rules of one return and the query behind the invoice picker. A load reads
 * the returnable lines, the available refund and the financial information together, and take puts
 * them in place at once. Quantities stay in the lines as typed text, and the subtotal and
 * settlement are computed from them at each request. checkSave turns the lines into the rows to
 * write; save takes only a check without a notice, and empties the state once the service has
 * stored the return.
 */
#include "screens/invoices/returns/return_logic.h"

#include "context/app_settings_service.h"
#include "db/app_database.h"
#include "invoicing/invoice_return_service.h"
#include "screens/invoices/returns/archive_logic.h"
#include "screens/invoices/returns/archive_texts.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <algorithm>
#include <exception>

namespace wexa::returns {

using archive::num;
using archive::str;

// The quantity to return isn't read from the row, so qtyText keeps its initial value.
ReturnLine ReturnLine::fromMap(const Row& row) {
    ReturnLine line;
    line.itemId = archive::id(row.value(QStringLiteral("item_id")));
    line.name = str(row.value(QStringLiteral("name")));
    line.unitName = str(row.value(QStringLiteral("unit_name")));
    if (line.unitName.isEmpty())
        line.unitName = shared_text::kPieceUnit;
    line.originalQty = num(row.value(QStringLiteral("original_qty")));
    line.previouslyReturned = num(row.value(QStringLiteral("prev_returned")));
    line.remaining = num(row.value(QStringLiteral("remaining")));
    line.price = num(row.value(QStringLiteral("price")));
    return line;
}

namespace {

// Blank text counts as 0 without being parsed, so an untouched line adds nothing.
double typed(const QString& qtyText) {
    return qtyText.trimmed().isEmpty() ? 0.0 : toDoubleCommaAsPoint(qtyText);
}

}  // namespace

// With 3 remaining, a text of 5 counts as 3 and one of -2 as 0. The inner max is needed because
// std::clamp requires an upper bound not below the lower one, which a negative remaining would
// break.
double ReturnLine::qty() const {
    return std::clamp(typed(qtyText), 0.0, std::max(remaining, 0.0));
}

// Cuts the text itself, so the cell shows the limit: 5 typed with 3 remaining becomes 3.00. A
// negative entry stays as typed, and qty() counts it as 0.
bool ReturnLine::clamp() {
    if (typed(qtyText) <= remaining)
        return false;
    qtyText = QString::number(remaining, 'f', 2);
    return true;
}

// Divides the returned value in the proportion of what remains of the original cash, bank and due.
// With a remaining value of 200 made of cash 100, bank 40 and due 60, a return of 50 has the ratio
// 50 / 200 = 0.25 and gives cash 25, bank 10 and due 15.
Settlement autoSettlement(double subtotal, double availableRefund, const Row& info) {
    const double v = std::clamp(subtotal, 0.0, std::max(availableRefund, 0.0));
    const double rv = num(info.value(QStringLiteral("remaining_value")));
    const double rc = num(info.value(QStringLiteral("remaining_cash")));
    const double rb = num(info.value(QStringLiteral("remaining_bank")));
    const double rd = num(info.value(QStringLiteral("remaining_due")));
    if (v <= kAmountTolerance || rv <= kAmountTolerance)
        return {};
    const double parts = rc + rb + rd;
    // Without parts to take a proportion from, the value goes whole into one part; this also keeps
    // the division below away from a divisor near zero.
    if (parts <= kAmountTolerance)
        return {0, 0, v};
    Settlement s;
    if (differsByMoreThanCent(rv, v)) {
        const double ratio = v / parts;
        s.cash = rc * ratio;
        s.bank = rb * ratio;
    } else {
        // The return uses up the whole remaining value, so the parts are taken as they stand, cash
        // first and each limited to what is left. For 100 with cash 70 and bank 30, due becomes 0.
        s.cash = std::clamp(rc, 0.0, v);
        s.bank = std::clamp(rb, 0.0, std::max(v - s.cash, 0.0));
    }
    // Due is the rest and not a third product, so rounding in the other two can't make the sum
    // drift from v.
    s.due = std::max(v - s.cash - s.bank, 0.0);
    return s;
}

ReturnLogic::ReturnLogic(AppUser user, bool isSales, std::optional<Row> prefill,
                         bool correctionMode)
    : _user(std::move(user)),
      _isSales(isSales),
      _prefill(std::move(prefill)),
      _correction(correctionMode) {}

// The prefill goes along with the mode, so band() is empty from here on and a later show has
// nothing to load.
void ReturnLogic::leaveCorrection() {
    _correction = false;
    _prefill.reset();
}

QString ReturnLogic::title() const {
    if (_correction)
        return _isSales ? archive_text::kCorrectionTitleSales
                        : archive_text::kCorrectionTitlePurchases;
    return _isSales ? archive_text::kReturnTitleSales : archive_text::kReturnTitlePurchases;
}

// The band depends on the prefill first: a correction without one has its own title but no band.
QString ReturnLogic::band() const {
    if (!_prefill)
        return {};
    return _correction ? archive_text::kCorrectionBand : archive_text::kCancelBand;
}

QString ReturnLogic::invoiceHint() const {
    return _isSales ? archive_text::kInvoiceHintSales : archive_text::kInvoiceHintPurchases;
}

// The ticket carries all that fetch needs, plus the serial that finishLoad hands back to _load to
// learn whether the answer still counts.
ReturnLogic::LoadTicket ReturnLogic::beginLoad(const Row& invoice) {
    return {_load.begin().serial(), _isSales, invoice};
}

// Works from the ticket alone and touches no member, so it can run on a worker. If one of the
// three reads throws, the result is empty, and a partly read invoice isn't passed on.
std::optional<LoadedInvoice> ReturnLogic::fetch(const LoadTicket& ticket) {
    try {
        const qint64 invoiceId = archive::id(ticket.invoice.value(QStringLiteral("id")));
        const InvoiceReturnService& service = InvoiceReturnService::instance();
        LoadedInvoice loaded;
        loaded.items = service.getReturnableItems(invoiceId, ticket.isSales);
        loaded.availableRefund = service.getAvailableRefund(invoiceId, ticket.isSales);
        loaded.financialInfo = service.getReturnFinancialInfo(invoiceId, ticket.isSales);
        return loaded;
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Loading the invoice to return failed:" << error.what();
        return std::nullopt;
    }
}

bool ReturnLogic::finishLoad(const LoadTicket& ticket, const std::optional<LoadedInvoice>& loaded) {
    if (!_load.finish(ticket.generation) || !loaded)
        return false;
    take(ticket.invoice, *loaded);
    return true;
}

void ReturnLogic::load(const Row& invoice, std::function<void()> applied) {
    // fetch catches and logs its own failure: a failed load leaves the page as it was.
    _load.run([ticket = LoadTicket{0, _isSales, invoice}] { return fetch(ticket); },
              [this, invoice, applied](const std::optional<LoadedInvoice>& loaded) {
                  if (!loaded)
                      return;
                  // The state has to be in place before applied runs, because the page redraws
                  // from it there.
                  take(invoice, *loaded);
                  applied();
              },
              [](const QString&) {});
}

void ReturnLogic::take(const Row& row, const LoadedInvoice& loaded) {
    // Rows from the picker carry invoice_number; doc_no serves a row that has none.
    QString number = str(row.value(QStringLiteral("invoice_number")));
    if (number.isEmpty())
        number = str(row.value(QStringLiteral("doc_no")));
    _selected = row;
    _label = archive_text::kInvoiceLabel.arg(number, str(row.value(QStringLiteral("entity_name"))));
    _available = loaded.availableRefund;
    _info = loaded.financialInfo;
    // The quantities typed for the previous invoice go with its lines.
    _lines.clear();
    for (const Row& item : loaded.items)
        _lines.append(ReturnLine::fromMap(item));
}

// An index outside the lines changes nothing and reports no clamping.
bool ReturnLogic::setQuantityText(int index, const QString& qtyText) {
    if (index < 0 || index >= _lines.size())
        return false;
    _lines[index].qtyText = qtyText;
    return _lines[index].clamp();
}

void ReturnLogic::fillAllQuantities() {
    // The text is rounded to two decimals, but qty() limits it again: 1.666 remaining is shown as
    // 1.67 and still counts as 1.666.
    for (ReturnLine& line : _lines)
        line.qtyText = QString::number(line.remaining, 'f', 2);
}

double ReturnLogic::subtotal() const {
    double total = 0;
    for (const ReturnLine& line : _lines)
        total += line.total();
    return total;
}

Settlement ReturnLogic::settlement() const {
    return autoSettlement(subtotal(), _available, _info);
}

// Permission, invoice and quantities are tested in this order, and the first that fails gives its
// notice and no lines. An empty notice together with lines is what save asks for.
ReturnLogic::SaveCheck ReturnLogic::checkSave() const {
    if (!_user.hasPermission(_isSales ? QStringLiteral("sales.edit")
                                      : QStringLiteral("purchase.edit")))
        return {_isSales ? ui_text::kNoReturnPermission : ui_text::kModuleNoReturn, {}};
    if (!_selected || archive::id(_selected->value(QStringLiteral("id"))) <= 0)
        return {archive_text::kPickInvoiceFirst, {}};
    Rows lines;
    for (const ReturnLine& line : _lines) {
        // qty() is already limited, so blank, zero and negative entries drop out and no row
        // exceeds what remains.
        if (line.qty() > 0) {
            lines.append(Row{{QStringLiteral("item_id"), line.itemId},
                             {QStringLiteral("qty"), line.qty()},
                             {QStringLiteral("price"), line.price}});
        }
    }
    if (lines.isEmpty())
        return {shared_text::kNoSalesReturnItems, {}};
    return {{}, lines};
}

QString ReturnLogic::confirmMessage() const {
    return _isSales ? archive_text::kSaveConfirmSales : archive_text::kSaveConfirmPurchases;
}

ReturnLogic::SaveOutcome ReturnLogic::save(const SaveCheck& check, const QString& notes) {
    // The conditions are tested again here, so a call with a failed or empty check writes nothing
    // and gives the check's notice back.
    if (_saving || !check.notice.isEmpty() || check.lines.isEmpty() || !_selected)
        return {false, check.notice, false};
    _saving = true;
    SaveOutcome outcome;
    try {
        const ReturnResult result = InvoiceReturnService::instance().saveReturnInvoice(
            check.lines, notes, archive::id(_selected->value(QStringLiteral("id"))), _isSales,
            _user.id);
        outcome.saved = true;
        outcome.notice = archive_text::kSaved.arg(QString::number(result.returnNumber));
        outcome.correctionDone = _correction;
        _load.cancel();  // a load still under way belongs to the invoice just returned
        // Cleared only after the service has returned. An exception skips these lines and keeps
        // the invoice and its quantities for another attempt.
        _selected.reset();
        _label.clear();
        _lines.clear();
        _available = 0;
        _info = Row();
    } catch (const std::exception& error) {
        outcome.notice = archive::failureOf(error);
    }
    // Reached after success and after a caught failure alike; if it stayed set, the next save
    // would be turned away.
    _saving = false;
    return outcome;
}

// Table and column names can't be bound as values, so they are filled in from the fixed names
// chosen here. The six placeholders expect, in order, the pattern twice, the company twice and the
// fiscal year twice.
QString pickerSql(bool isSales) {
    const QString invoices =
        isSales ? QStringLiteral("sales_invoices") : QStringLiteral("purchase_invoices");
    const QString parties = isSales ? QStringLiteral("customers") : QStringLiteral("suppliers");
    const QString party = isSales ? QStringLiteral("customer_id") : QStringLiteral("supplier_id");
    // An invoice without a company is listed only when the current company is 1, and the fiscal
    // year follows the same rule. The left join keeps invoices whose party is absent, with an
    // empty name. Those with a reversed_at are left out, and the highest id comes first.
    return QStringLiteral(
               "SELECT d.id AS id, d.invoice_number AS invoice_number, d.date AS date, "
               "COALESCE(p.name,'') AS entity_name, COALESCE(d.total,0) AS total, "
               "COALESCE(d.cash,0) + COALESCE(d.bank,0) AS paid "
               "FROM %1 d LEFT JOIN %2 p ON p.id = d.%3 "
               "WHERE (CAST(COALESCE(d.invoice_number,'') AS TEXT) LIKE ? "
               "OR COALESCE(p.name,'') LIKE ?) "
               "AND (d.company_id = ? OR (d.company_id IS NULL AND ? = 1)) "
               "AND (d.fiscal_year_id = ? OR (d.fiscal_year_id IS NULL AND ? = 1)) "
               "AND COALESCE(d.reversed_at,'') = '' ORDER BY d.id DESC")
        .arg(invoices, parties, party);
}

Rows searchInvoices(bool isSales, const QString& search) {
    const CompanyContext context = AppSettingsService::instance().getCurrentContext();
    // The trimmed text may stand anywhere in the number or the party's name: 12 finds 12, 312 and
    // 1204.
    const QString pattern = QStringLiteral("%") + search.trimmed() + QStringLiteral("%");
    return AppDatabase::instance().db().rawQuery(
        pickerSql(isSales), {pattern, pattern, context.companyId, context.companyId,
                             context.fiscalYearId, context.fiscalYearId});
}

}  // namespace wexa::returns
