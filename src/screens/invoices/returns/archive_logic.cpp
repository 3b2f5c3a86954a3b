/*
 * Reads and handles the archive of invoices and returns for one side, sales or purchases. A page
 * comes from one statement that joins both kinds of document, and its text and its arguments are
 * built by two functions that must agree on every placeholder. ArchiveLogic keeps the filters, the
 * page number, the rows, the selection and the selected document's lines. Pages and lines can each
 * be loaded in two ways, by a begin and finish pair with a ticket or by one call with a callback,
 * and both ways end in takePage or takeDetails. A new page discards the lines, so details are
 * asked for after it.
 */
#include "screens/invoices/returns/archive_logic.h"

#include "db/app_database.h"
#include "invoicing/invoice_return_service.h"
#include "screens/invoices/returns/archive_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/money.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/typed_numbers.h"
#include "support/values.h"
#include "ui/ui_texts.h"

#include <algorithm>
#include <exception>

namespace wexa::archive {

// Null becomes an empty text and outer spaces go, so callers can test isEmpty() for a missing
// value and for a blank one alike.
QString str(const QVariant& value) {
    return value.isNull() ? QString() : toText(value).trimmed();
}

// Null counts as 0, so sums and formatted amounts need no test of their own.
double num(const QVariant& value) {
    return value.isNull() ? 0.0 : toDoubleCommaAsGrouping(value);
}

QString money(const QVariant& value) {
    return moneyText(num(value));
}

qint64 id(const QVariant& value) {
    return toInt(value);
}

QString failureOf(const std::exception& error) {
    return userText(error);
}

QString datePart(const QVariant& value) {
    return value.isNull() ? QString() : dateText(toText(value));
}

namespace {

// The names of tables and columns and the kind marks of one side. They are put into the
// statement's text, since a placeholder can stand for a value but not for a table, so they must
// remain fixed literals.
struct Mode {
    const char* invoices;
    const char* invoiceAlias;
    const char* parties;
    const char* partyColumn;
    const char* returns;
    const char* invoiceKind;
    const char* returnKind;
};

// The values are matched to the fields by position; a field added to Mode needs its value at the
// same place in both lists.
Mode mode(bool isSales) {
    if (isSales)
        return {"sales_invoices", "si",   "customers",   "customer_id",
                "sales_returns",  "SALE", "SALES_RETURN"};
    return {"purchase_invoices", "pi",       "suppliers",      "supplier_id",
            "purchase_returns",  "PURCHASE", "PURCHASE_RETURN"};
}

// The date, text and scope conditions of one half, over the alias `a` and
// the party alias `p`; nine arguments.
QString commonConditions(const QString& a, const QString& number, const QString& p) {
    // The date is cut to its day before comparing: "2024-03-05T14:20" becomes "2024-03-05", so
    // both ends of the range are included whatever the hour. Rows without a company or a fiscal
    // year count as those of number 1, which is why each id is bound twice. The order of the
    // placeholders is from, to, number, name, date, company twice, year twice.
    return QStringLiteral(
               "substr(replace(COALESCE(%1.date,''),'T',' '),1,10) BETWEEN ? AND ? "
               "AND (CAST(COALESCE(%1.%2,'') AS TEXT) LIKE ? OR COALESCE(%3.name,'') LIKE ? "
               "OR COALESCE(%1.date,'') LIKE ?) "
               "AND (%1.company_id = ? OR (%1.company_id IS NULL AND ? = 1)) "
               "AND (%1.fiscal_year_id = ? OR (%1.fiscal_year_id IS NULL AND ? = 1))")
        .arg(a, number, p);
}

}  // namespace

// Joins the invoices and the returns of one side into one list. UNION ALL matches columns by
// position, so both halves must select the same thirteen in the same order. The due filter narrows
// the invoices alone. Reversed invoices are left out, and with them the returns made against them.
QString historySql(bool isSales, bool dueOnly) {
    const Mode m = mode(isSales);
    const QString a = QString::fromLatin1(m.invoiceAlias);
    // The aliases are derived from the invoice's: "si" gives "sr" for the return and "osi" for its
    // original invoice, "pi" gives "pr" and "opi".
    const QString ra = a.left(1) + QStringLiteral("r");
    const QString oa = QStringLiteral("o") + a;
    const QString party = QString::fromLatin1(m.partyColumn);
    // The kind's label is filled in after the read, so the statement carries
    // no text of ours and binds only its twenty arguments.
    const QString invoices =
        QStringLiteral(
            "SELECT %1.id AS id, %1.invoice_number AS doc_no, %1.%2 AS entity_id, "
            "'%3' AS kind, '' AS kind_label, %1.date AS date, COALESCE(p.name,'') AS entity_name, "
            "COALESCE(%1.total,0) AS total, COALESCE(%1.cash,0) + COALESCE(%1.bank,0) AS paid, "
            "COALESCE(%1.account_due,0) AS due, COALESCE(%1.cash,0) AS cash_amount, "
            "COALESCE(%1.bank,0) AS bank_amount, COALESCE(ba.name,'') AS bank_account_name "
            "FROM %4 %1 LEFT JOIN %5 p ON p.id = %1.%2 LEFT JOIN accounts ba ON ba.id = "
            "%1.bank_account_id WHERE ")
            .arg(a, party, QString::fromLatin1(m.invoiceKind), QString::fromLatin1(m.invoices),
                 QString::fromLatin1(m.parties)) +
        commonConditions(a, QStringLiteral("invoice_number"), QStringLiteral("p")) +
        QStringLiteral(" AND COALESCE(%1.reversed_at,'') = ''").arg(a) +
        (dueOnly
             ? QStringLiteral(" AND COALESCE(%1.account_due,0) > " WEXA_SQL_AMOUNT_TOLERANCE).arg(a)
             : QString());
    // A return's total is negated so that adding up a page gives the net. The original invoice is
    // joined with LEFT JOIN, and a missing one counts as not reversed, so a return without an
    // original still appears. Returns whose notes begin with the deletion mark are dropped.
    const QString returns =
        QStringLiteral(
            "SELECT %1.id AS id, %1.return_number AS doc_no, %1.%2 AS entity_id, "
            "'%3' AS kind, '' AS kind_label, %1.date AS date, COALESCE(p.name,'') AS entity_name, "
            "-COALESCE(%1.total,0) AS total, COALESCE(%1.refund_total,0) AS paid, "
            "COALESCE(%1.due_reduction,0) AS due, COALESCE(%1.refund_cash,0) AS cash_amount, "
            "COALESCE(%1.refund_bank,0) AS bank_amount, '' AS bank_account_name "
            "FROM %4 %1 LEFT JOIN %5 p ON p.id = %1.%2 LEFT JOIN %6 %7 ON %7.id = "
            "%1.original_invoice_id WHERE ")
            .arg(ra, party, QString::fromLatin1(m.returnKind), QString::fromLatin1(m.returns),
                 QString::fromLatin1(m.parties), QString::fromLatin1(m.invoices), oa) +
        commonConditions(ra, QStringLiteral("return_number"), QStringLiteral("p")) +
        QStringLiteral(
            " AND COALESCE(%1.notes,'') NOT LIKE '[WEXA_DELETE_REVERSAL]%' "
            "AND COALESCE(%2.reversed_at,'') = ''")
            .arg(ra, oa);
    // Sorting and paging work on the joined list, not on each half. Their two placeholders stand
    // last, so the limit and the offset are the last two arguments.
    return QStringLiteral("SELECT * FROM (") + invoices + QStringLiteral(" UNION ALL ") + returns +
           QStringLiteral(
               ") history ORDER BY history.date DESC, history.doc_no DESC "
               "LIMIT ? OFFSET ?");
}

// Builds the values for historySql in the order of its placeholders: nine for the invoices, the
// same nine for the returns, then limit and offset. A change to a condition there has to be
// matched here.
QVariantList historyArgs(const ArchiveFilters& filters, const CompanyContext& context, int page) {
    const QString from = filters.from.trimmed();
    const QString to = filters.to.trimmed();
    QString search = filters.search.trimmed();
    // A search of digits alone is a document's number, typed on either
    // keyboard layout: matched against every date as well, a short number
    // would list nearly every document of the year. A null pattern matches
    // no date.
    const QString latin = latinNumberText(search);
    // The test for empty text is needed because all_of is true when there is nothing to look at.
    // "45" is thus a number and leaves the dates alone, while "2024-03" has a hyphen and is looked
    // for in the dates too.
    const bool number = !latin.isEmpty() && std::all_of(latin.begin(), latin.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (number)
        search = latin;
    const QString pattern = QStringLiteral("%") + search + QStringLiteral("%");
    const QVariant datePattern = number ? QVariant() : QVariant(pattern);
    // An empty end of the range is replaced by a default date, since BETWEEN needs both. An empty
    // search gives the pattern "%%", which matches any text.
    const QVariantList half = {from.isEmpty() ? archive_text::kFromDefault : from,
                               to.isEmpty() ? archive_text::kToDefault : to,
                               pattern,
                               pattern,
                               datePattern,
                               context.companyId,
                               context.companyId,
                               context.fiscalYearId,
                               context.fiscalYearId};
    // One row more than a page is asked for, so that loadPage can tell whether another page
    // follows without counting. With a page size of 50, page 2 would ask for 51 rows from offset
    // 100; pages count from 0.
    return half + half + QVariantList{kPageSize + 1, page * kPageSize};
}

namespace {

// A kind that none of the tests knows is labelled as a purchase return, so a new kind needs its
// own test above the last line.
QString kindLabel(const QString& kind) {
    if (kind == QLatin1String("SALE"))
        return ui_text::kMatchSalesInvoice;
    if (kind == QLatin1String("PURCHASE"))
        return ui_text::kMatchPurchaseInvoice;
    if (kind == QLatin1String("SALES_RETURN"))
        return archive_text::kSalesReturnLabel;
    return archive_text::kPurchaseReturnLabel;
}

QString unitOrPiece(const QVariant& value) {
    const QString unit = str(value);
    return unit.isEmpty() ? shared_text::kPieceUnit : unit;
}

}  // namespace

// Reads the lines of one document and brings the kinds to the same five fields: name, qty,
// unit_name, price and total. The total is worked out here as quantity times price. Items are
// joined with LEFT JOIN, so a line whose item is gone stays, with an empty name. Failures of the
// database are left to the caller; loadDetails catches them.
Rows detailLines(const Row& row) {
    const QString kind = str(row.value(QStringLiteral("kind")));
    const qint64 documentId = id(row.value(QStringLiteral("id")));
    const auto db = AppDatabase::instance().db();
    Rows result;
    if (kind == QLatin1String("PURCHASE")) {
        // A purchase line is shown in the unit it was bought in: the quantity in that unit if
        // there is one, else the plain quantity, else 0.
        const Rows read = db.rawQuery(
            QStringLiteral("SELECT COALESCE(i.name,'') AS name, "
                           "COALESCE(pii.purchase_unit_qty, pii.quantity, 0) AS qty, "
                           "pii.purchase_unit_name AS unit_name, pii.purchase_unit_price AS "
                           "unit_price, COALESCE(pii.price,0) AS price, pii.unit_factor AS factor "
                           "FROM purchase_invoice_items pii LEFT JOIN items i ON i.id = "
                           "pii.item_id WHERE pii.purchase_invoice_id = ? ORDER BY pii.id"),
            {documentId});
        for (const Row& line : read) {
            const double qty = num(line.value(QStringLiteral("qty")));
            double price = num(line.value(QStringLiteral("unit_price")));
            // Without a price per purchase unit, it is worked out from the plain price: 2.5 with a
            // factor of 12 gives 30, and three units come to 90. A missing or non-positive factor
            // counts as 1. The test is for null and not for zero, so a stored unit price of 0
            // stays 0.
            if (line.value(QStringLiteral("unit_price")).isNull()) {
                double factor = num(line.value(QStringLiteral("factor")));
                if (factor <= 0)
                    factor = 1;
                price = num(line.value(QStringLiteral("price"))) * factor;
            }
            result.append(Row{
                {QStringLiteral("name"), line.value(QStringLiteral("name"))},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_name"), unitOrPiece(line.value(QStringLiteral("unit_name")))},
                {QStringLiteral("price"), price},
                {QStringLiteral("total"), qty * price}});
        }
        return result;
    }
    QString sql;
    if (kind == QLatin1String("SALE")) {
        sql = QStringLiteral(
            "SELECT COALESCE(i.name,'') AS name, COALESCE(sii.quantity,0) AS qty, "
            "sii.sale_unit_name AS unit_name, COALESCE(sii.price,0) AS price "
            "FROM sales_invoice_items sii LEFT JOIN items i ON i.id = sii.item_id "
            "WHERE sii.sales_invoice_id = ? ORDER BY sii.id");
    } else {
        // Whatever is not SALE, PURCHASE or SALES_RETURN is read from the purchase return tables.
        // The unit of a return line comes from the item's profile, and unitOrPiece fills in for an
        // item that has none.
        const bool sales = kind == QLatin1String("SALES_RETURN");
        sql = QStringLiteral(
                  "SELECT COALESCE(i.name,'') AS name, COALESCE(r.quantity,0) AS qty, "
                  "p.base_unit_name AS unit_name, COALESCE(r.price,0) AS price "
                  "FROM %1 r LEFT JOIN items i ON i.id = r.item_id "
                  "LEFT JOIN pharmacy_drug_profiles p ON p.item_id = r.item_id "
                  "WHERE r.%2 = ? ORDER BY r.id")
                  .arg(sales ? QStringLiteral("sales_return_items")
                             : QStringLiteral("purchase_return_items"),
                       sales ? QStringLiteral("sales_return_id")
                             : QStringLiteral("purchase_return_id"));
    }
    for (const Row& line : db.rawQuery(sql, {documentId})) {
        const double qty = num(line.value(QStringLiteral("qty")));
        const double price = num(line.value(QStringLiteral("price")));
        result.append(
            Row{{QStringLiteral("name"), line.value(QStringLiteral("name"))},
                {QStringLiteral("qty"), qty},
                {QStringLiteral("unit_name"), unitOrPiece(line.value(QStringLiteral("unit_name")))},
                {QStringLiteral("price"), price},
                {QStringLiteral("total"), qty * price}});
    }
    return result;
}

// Takes a pointer so that the result of selected(), null when nothing is selected, can be passed
// on untested. Returns answer false, which keeps them from being edited or deleted.
bool isOriginalInvoice(const Row* row) {
    if (row == nullptr)
        return false;
    const QString kind = str(row->value(QStringLiteral("kind")));
    return kind == QLatin1String("SALE") || kind == QLatin1String("PURCHASE");
}

namespace {

QString field(const QVariant& value) {
    return copiedCell(str(value));
}

QString docNo(const Row& row) {
    return str(row.value(QStringLiteral("doc_no")));
}

}  // namespace

// Writes a document as plain text: a heading block, an empty line, a header and then one
// comma-separated line for each item. The lines are passed in, so the caller must have loaded
// those of this very row.
QString copyText(const Row& row, const Rows& lines, bool isSales) {
    const QString label = str(row.value(QStringLiteral("kind_label")));
    QStringList out;
    out << (label.isEmpty() ? archive_text::kDocument : label) + QStringLiteral(" #") + docNo(row);
    out << ui_text::kDraftDate + datePart(row.value(QStringLiteral("date")));
    out << (isSales ? archive_text::kCustomer : archive_text::kSupplier) + QStringLiteral(": ") +
               copiedText(str(row.value(QStringLiteral("entity_name"))));
    out << archive_text::kCopyNet.arg(money(row.value(QStringLiteral("total"))));
    out << archive_text::kCopyPaid + money(row.value(QStringLiteral("paid")));
    out << archive_text::kCopyCash.arg(money(row.value(QStringLiteral("cash_amount"))));
    out << archive_text::kCopyBank.arg(money(row.value(QStringLiteral("bank_amount"))));
    const QString bankName = str(row.value(QStringLiteral("bank_account_name")));
    // The account is named only if an amount went through the bank and the name is known.
    // historySql gives returns an empty name, so they don't get this line.
    if (isAboveCent(num(row.value(QStringLiteral("bank_amount")))) && !bankName.isEmpty())
        out << archive_text::kCopyBankAccount.arg(copiedText(bankName));
    out << archive_text::kCopyDue.arg(money(row.value(QStringLiteral("due"))));
    out << QString();
    out << archive_text::kCopyHeader;
    for (const Row& line : lines) {
        out << field(line.value(QStringLiteral("name"))) + QLatin1Char(',') +
                   money(line.value(QStringLiteral("qty"))) + QLatin1Char(',') +
                   field(line.value(QStringLiteral("unit_name"))) + QLatin1Char(',') +
                   money(line.value(QStringLiteral("price"))) + QLatin1Char(',') +
                   money(line.value(QStringLiteral("total")));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Counts after trimming: " ab " has two characters and is refused, "abc" is accepted.
// deleteInvoice applies the same test again, so a form can't get round it.
bool reasonAcceptable(const QString& reason) {
    return reason.trimmed().size() >= 3;
}

QString deleteConfirmMessage(const Row& row, const QString& reason) {
    // Both values go into one call of arg, so a "%1" or "%2" typed in the reason stays as typed
    // instead of being filled in.
    return archive_text::kDeleteConfirm.arg(docNo(row), reason.trimmed());
}

QString reasonIntro(const Row& row) {
    return archive_text::kReasonIntro.arg(docNo(row));
}

QString cancelMessage(const Row& row) {
    return archive_text::kCancelMessage.arg(docNo(row));
}

QString correctionMessage(const Row& row) {
    return archive_text::kCorrectMessage.arg(docNo(row));
}

// Reads one page without touching an ArchiveLogic, so it can run apart from the object that shows
// the result. A failure doesn't leave as an exception but as the text in result.failure, and its
// presence is how takePage tells the cases apart.
PageResult loadPage(bool isSales, const ArchiveFilters& filters, int page) {
    PageResult result;
    try {
        const CompanyContext context = AppSettingsService::instance().getCurrentContext();
        Rows rows = AppDatabase::instance().db().rawQuery(historySql(isSales, filters.dueOnly),
                                                          historyArgs(filters, context, page));
        // The extra row asked for by historyArgs only answers whether there is more, and it is cut
        // off before the labels are filled in.
        result.hasMore = rows.size() > kPageSize;
        if (result.hasMore)
            rows.resize(kPageSize);
        for (Row& row : rows)
            row.set(QStringLiteral("kind_label"),
                    kindLabel(str(row.value(QStringLiteral("kind")))));
        result.rows = std::move(rows);
        result.contextLabel = context.label;
    } catch (const std::exception& error) {
        qCWarning(lcScreens).noquote()
            << archive_text::kLoadFailedLog.arg(QString::fromUtf8(error.what()));
        result.failure = failureOf(error);
    }
    return result;
}

ArchiveLogic::ArchiveLogic(AppUser user, bool isSales)
    : _user(std::move(user)), _isSales(isSales) {}

// The common start of both ways to load. A changed filter calls for resetPage, because the old
// page number may lie past the end of the new list; moving between pages must pass false or it
// would return to page 0.
void ArchiveLogic::startLoad(bool resetPage) {
    if (resetPage)
        _page = 0;
    _loading = true;
    _error.reset();
}

// The ticket holds the side, the filters and the page as they are now, which is what loadPage
// needs. The caller gives it back to finishLoad with the result.
ArchiveLogic::LoadTicket ArchiveLogic::beginLoad(bool resetPage) {
    startLoad(resetPage);
    return {_load.begin().serial(), _isSales, filters, _page};
}

// A ticket that _load turns down changes nothing: its result is dropped, and the loading mark
// stays as it was.
bool ArchiveLogic::finishLoad(const LoadTicket& ticket, const PageResult& result) {
    if (!_load.finish(ticket.generation))
        return false;
    takePage(result);
    return true;
}

// Does the work of the ticket pair in one call. The reader gets copies of the side, the filters
// and the page, so filters changed meanwhile don't mix into it. settled runs after takePage and so
// finds the new rows in place.
void ArchiveLogic::load(bool resetPage, std::function<void()> settled) {
    startLoad(resetPage);
    // The read catches its own failure: a failed page is an answer to show.
    _load.run([isSales = _isSales, filters = filters,
               page = _page] { return loadPage(isSales, filters, page); },
              [this, settled](const PageResult& result) {
                  takePage(result);
                  settled();
              },
              [](const QString&) {});
}

void ArchiveLogic::takePage(const PageResult& result) {
    _loading = false;
    // The lines asked for a row of the old page belong to no row now.
    _detailLoad.cancel();
    _lines.clear();
    // A failed page empties the list instead of leaving the old rows beside the error, and the
    // selection goes with them.
    if (result.failure) {
        _rows.clear();
        _selected = -1;
        _error = archive_text::kLoadFailed.arg(*result.failure);
        return;
    }
    _contextLabel = result.contextLabel;
    _rows = result.rows;
    _hasMore = result.hasMore;
    // The first row is selected at once, but its lines are still empty until the details are
    // loaded.
    _selected = _rows.isEmpty() ? -1 : 0;
}

std::optional<ArchiveLogic::DetailTicket> ArchiveLogic::beginDetails(int index) {
    if (index < 0 || index >= _rows.size())
        return std::nullopt;
    return DetailTicket{_detailLoad.begin().serial(), index, _rows.at(index)};
}

// The index is tested again because the page may have become shorter since the ticket was given.
bool ArchiveLogic::finishDetails(const DetailTicket& ticket, const std::optional<Rows>& lines) {
    if (!_detailLoad.finish(ticket.generation) || ticket.index >= _rows.size())
        return false;
    takeDetails(ticket.index, lines);
    return true;
}

void ArchiveLogic::loadDetails(int index, std::function<void()> settled) {
    if (index < 0 || index >= _rows.size())
        return;
    // The row is copied into the reader, so the read doesn't depend on _rows, which a new page may
    // replace meanwhile. A failed read is logged and returned as nullopt, which takeDetails shows
    // as a document without lines.
    _detailLoad.run(
        [row = _rows.at(index)]() -> std::optional<Rows> {
            try {
                return archive::detailLines(row);
            } catch (const std::exception& error) {
                qCWarning(lcScreens).noquote()
                    << archive_text::kDetailsFailedLog.arg(QString::fromUtf8(error.what()));
                return std::nullopt;
            }
        },
        [this, index, settled](const std::optional<Rows>& lines) {
            if (index >= _rows.size())
                return;
            takeDetails(index, lines);
            settled();
        },
        [](const QString&) {});
}

// The selection moves here, when the answer has arrived, and not when it is asked for, so the
// selected row and the lines shown change together.
void ArchiveLogic::takeDetails(int index, const std::optional<Rows>& lines) {
    _selected = index;
    _lines = lines.value_or(Rows());
}

// Moves the number only; the rows stay those of the old page until the caller loads again, without
// resetting the page. The same holds for previousPage.
bool ArchiveLogic::nextPage() {
    if (!canNext())
        return false;
    ++_page;
    return true;
}

bool ArchiveLogic::previousPage() {
    if (!canPrevious())
        return false;
    --_page;
    return true;
}

void ArchiveLogic::setToday() {
    filters.from = todayText();
    // Copied from the first date instead of asking for today again, so that both ends are the same
    // day even around midnight.
    filters.to = filters.from;
}

// Empty ends are turned into the default range by historyArgs. The search and the due filter stay,
// unlike in clearFilters.
void ArchiveLogic::setAllDates() {
    filters.from.clear();
    filters.to.clear();
}

void ArchiveLogic::clearFilters() {
    filters = ArchiveFilters();
}

// Points into _rows, so the result must not be kept past the next page taken. The value -1 and an
// index beyond the rows both give null.
const Row* ArchiveLogic::selected() const {
    return _selected >= 0 && _selected < _rows.size() ? &_rows.at(_selected) : nullptr;
}

namespace {

double sum(const Rows& rows, const QString& key) {
    double total = 0;
    for (const Row& row : rows)
        total += num(row.value(key));
    return total;
}

}  // namespace

// Covers the rows of the loaded page and not the whole history. Returns carry negative totals, so
// invoices of 500 and 200 with a return of 120 give 580.
double ArchiveLogic::pageNet() const {
    return sum(_rows, QStringLiteral("total"));
}

double ArchiveLogic::pagePaid() const {
    return sum(_rows, QStringLiteral("paid"));
}

double ArchiveLogic::pageDue() const {
    return sum(_rows, QStringLiteral("due"));
}

bool ArchiveLogic::mayEdit() const {
    return _user.hasPermission(_isSales ? QStringLiteral("sales.edit")
                                        : QStringLiteral("purchase.edit"));
}

bool ArchiveLogic::canEditSelected() const {
    return isOriginalInvoice(selected()) && mayEdit();
}

// Tests the kind, the permission and the reason again, whatever the screen has tested before, and
// gives an empty outcome if one of them fails. The service answers with a return number, which
// goes into the notice. An exception becomes an outcome that is not deleted and carries the text
// to show.
ArchiveLogic::DeleteOutcome ArchiveLogic::deleteInvoice(const Row& row,
                                                        const QString& reason) const {
    if (!isOriginalInvoice(&row) || !mayEdit() || !reasonAcceptable(reason))
        return {};
    try {
        const ReturnResult result = InvoiceReturnService::instance().deleteInvoiceWithReason(
            id(row.value(QStringLiteral("id"))), reason.trimmed(), _isSales, _user.id);
        return {true, archive_text::kDeleted.arg(QString::number(result.returnNumber))};
    } catch (const std::exception& error) {
        return {false, failureOf(error)};
    }
}

}  // namespace wexa::archive
