/*
 * Keeps the state of the reports screen and fills it through two loads that share one read thread.
 * A new period, grouping, posted filter or stock search goes to refreshAll(), whose answer
 * replaces the three document reports and then calls refreshDetails(); a new detailed scope or
 * mode goes to refreshDetails() alone. Each load emits changed() when it starts and when its
 * answer lands, so a view can redraw from the getters. The worker lambdas use copied values, and
 * only the answer callbacks write the members.
 */
#include "screens/reports/reports_logic.h"

#include "reports/report_reader.h"
#include "reports/reports_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/freed_memory.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "support/time_text.h"

namespace wexa {

namespace {

using namespace reports_text;

// Gives the freed pages of a read back when it ends, thrown or not.
struct ReleaseFreedMemoryAtEnd {
    // Needs spelling out: the deleted copy constructor below keeps the compiler from supplying a
    // default one.
    ReleaseFreedMemoryAtEnd() = default;
    // A copy would release the memory a second time, at its own end.
    ReleaseFreedMemoryAtEnd(const ReleaseFreedMemoryAtEnd&) = delete;
    ReleaseFreedMemoryAtEnd& operator=(const ReleaseFreedMemoryAtEnd&) = delete;
    ~ReleaseFreedMemoryAtEnd() { releaseFreedMemory(); }
};

}  // namespace

// Created on 17 March, the period is 1 to 17 March. The row pointers start at empty lists, so the
// getters have rows to give before any read, and no read starts until a refresh or a setter is
// called.
ReportsLogic::ReportsLogic(const QDateTime& now, QObject* parent)
    : QObject(parent),
      _from(QDate(now.date().year(), now.date().month(), 1)),
      _to(now.date()),
      _grouping(kDaily),
      _postedFilter(kPostedOnly),
      _detailScope(shared_text::kCustomers),
      _detailMode(kModeMovement),
      _salesRows(reports::listedRows()),
      _purchaseRows(reports::listedRows()),
      _inventoryRows(reports::listedRows()),
      _detailRows(reports::listedRows()),
      _detailHeaders(reports::journalHeaders(shared_text::kCustomers, kModeMovement)) {
    _readThread.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive. With Qt's default of 30 seconds, a later
    // refresh would run on a new thread, perhaps with another arena.
    _readThread.setExpiryTimeout(-1);
    _load.runOn(&_readThread);
    _detailLoad.runOn(&_readThread);
}

// Reads still running stop at once as the loads go; their answers find no screen.
ReportsLogic::~ReportsLogic() = default;

QString ReportsLogic::fromDay() const {
    return dateText(_from);
}

QString ReportsLogic::toDay() const {
    return dateText(_to);
}

// The order must be that of the cells in a sales row: the table model and the CSV take title and
// cell by the same index. The other two header lists are bound in the same way.
QStringList ReportsLogic::salesHeaders() {
    return {reports_text::kColumnPeriod,
            shared_text::kInvoiceCount,
            reports_text::kColumnSalesGross,
            reports_text::kColumnSalesReturns,
            shared_text::kNetSales,
            shared_text::kCashMethod,
            shared_text::kBank,
            shared_text::kOnAccount};
}

QStringList ReportsLogic::purchaseHeaders() {
    return {reports_text::kColumnPeriod,
            shared_text::kInvoiceCount,
            reports_text::kColumnPurchasesGross,
            reports_text::kColumnPurchasesReturns,
            reports_text::kColumnPurchasesNet,
            shared_text::kCashMethod,
            shared_text::kBank,
            shared_text::kOnAccount};
}

QStringList ReportsLogic::inventoryHeaders() {
    return {shared_text::kItem, reports_text::kColumnIn, reports_text::kColumnOut,
            reports_text::kColumnNet};
}

QList<std::pair<QString, QString>> ReportsLogic::kpiTiles(const reports::MoneyKpis& kpis) {
    return {{kKpiNet, reports::money(kpis.net)},
            {kKpiCollected, reports::money(kpis.collected)},
            {kKpiReturns, reports::money(kpis.returns)},
            {shared_text::kDocumentCount, QString::number(kpis.count)}};
}

void ReportsLogic::refreshAll() {
    _loading = true;
    emit changed();
    // The choices are copied here because the read runs on another thread. A member named inside
    // the [=] lambda would capture `this` and be read there while a setter may be changing it.
    const QString from = fromDay();
    const QString to = toDay();
    const std::optional<int> posted = reports::postedArgument(_postedFilter);
    const QString grouping = _grouping;
    const QString search = _inventorySearch;
    // Taken anew for each read: on a screen left open past midnight this is the new day, while _to
    // stays as it was set.
    const QDate today = QDate::currentDate();
    _load.run(
        [=](std::shared_ptr<const ReadCancellation> cancel) {
            // What the read freed goes back by the end, past the amount kept for the next.
            const ReleaseFreedMemoryAtEnd release;
            // The result is built before the guard goes, so the reader's own locals are already
            // freed when the memory is released.
            return reports::readDocumentReports(from, to, posted, grouping, search, today,
                                                std::move(cancel));
        },
        [this](const reports::DocumentReports& result) {
            _loading = false;
            _salesRows = reports::listedRows(result.sales.rows);
            _salesKpis = result.sales.kpis;
            _purchaseRows = reports::listedRows(result.purchases.rows);
            _purchaseKpis = result.purchases.kpis;
            _inventoryRows = result.inventory;
            emit changed();
            // Started only after a good read. It empties the detailed table and emits changed()
            // once more, now with detailLoading() true.
            refreshDetails();
            // The previous reports' rows were dropped above; trimmed off this thread.
            runInBackground(
                this,
                [] {
                    releaseFreedMemory();
                    return true;
                },
                [](bool) {});
        },
        [this](const QString& failure) {
            // The rows and key figures stay those of the last good read, and the detailed report
            // is not restarted.
            _loading = false;
            emit notice(kLoadFailed.arg(failure));
            emit changed();
        });
}

void ReportsLogic::setFrom(const QDate& day) {
    // An invalid day is dropped without a reload or a signal, so _from, which starts valid, stays
    // so.
    if (!day.isValid()) {
        return;
    }
    _from = day;
    refreshAll();
}

void ReportsLogic::setTo(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _to = day;
    refreshAll();
}

void ReportsLogic::setGrouping(const QString& grouping) {
    // Not compared with the present value: setting the same grouping again reads everything again.
    _grouping = grouping;
    refreshAll();
}

void ReportsLogic::setPostedFilter(const QString& filter) {
    _postedFilter = filter;
    refreshAll();
}

void ReportsLogic::setInventorySearch(const QString& search) {
    // This search is an argument of the read itself, so each change reads all documents again,
    // unlike the detailed search, which narrows a journal already held.
    _inventorySearch = search;
    refreshAll();
}

void ReportsLogic::setDetailScope(const QString& scope) {
    _detailScope = scope;
    refreshDetails();
}

void ReportsLogic::setDetailMode(const QString& mode) {
    _detailMode = mode;
    refreshDetails();
}

void ReportsLogic::setDetailSearch(const QString& search) {
    _detailSearch = search;
    const reports::JournalRequest request{_detailScope, _detailMode, fromDay(), toDay(),
                                          _postedFilter};
    // The held journal serves only the same scope, mode, period and posted filter. If setFrom()
    // has changed the period and its refresh has not landed yet, the requests differ and the
    // journal is read again.
    if (_journal && request == _journalRequest) {
        showDetailRows();
        return;
    }
    if (_detailLoading && request == _journalRequest) {
        return;  // the read under way is narrowed by the new search when it lands
    }
    // Also reached after a failed read, when no journal is held and none is on its way.
    refreshDetails();
}

void ReportsLogic::refreshDetails() {
    // Set first, as startDetails() takes its request from here and setDetailSearch() compares with
    // it. Dropping the journal next keeps old lines from being narrowed under the new headers.
    _journalRequest = {_detailScope, _detailMode, fromDay(), toDay(), _postedFilter};
    _journal.reset();
    _detailHeaders = reports::journalHeaders(_detailScope, _detailMode);
    _detailRows = reports::listedRows();
    startDetails();
}

void ReportsLogic::startDetails() {
    _detailLoading = true;
    emit changed();
    const reports::JournalRequest request = _journalRequest;
    // Settled before the read, so a failure is reported for the mode that was asked for.
    const bool balances = request.mode == kModeBalances;
    _detailLoad.run(
        [request](std::shared_ptr<const ReadCancellation> cancel) {
            return reports::JournalReportService::load(request, std::move(cancel));
        },
        [this](const reports::SharedJournal& journal) {
            _detailLoading = false;
            // Stored before showDetailRows(), which builds its rows from this member and from the
            // search as it stands now, not as it was when the read began.
            _journal = journal;
            showDetailRows();
            // The previous detailed report and the read's own growth are freed now.
            runInBackground(
                this,
                [] {
                    releaseFreedMemory();
                    return true;
                },
                [](bool) {});
        },
        [this, balances](const QString& failure) {
            // _journal is still null from refreshDetails(), so the next change of the search tries
            // the read again.
            _detailLoading = false;
            emit notice((balances ? kBalancesFailed : kMovementFailed).arg(failure));
            emit changed();
        });
}

// Needs a journal in place: setDetailSearch() tests for one, and the load's answer stores one just
// before calling.
void ReportsLogic::showDetailRows() {
    _detailRows = reports::journalRows(_journal, _detailSearch);
    emit changed();
}

QString ReportsLogic::csv(const QString& title, const QStringList& headers,
                          const reports::ReportRows& rows) {
    // Title and headers must be the very strings the choice was stored under; with others the
    // lookup finds nothing and all columns are written.
    return reportCsv(title, fromDay(), toDay(), headers, _columns.visibleColumns(title, headers),
                     rows);
}

void ReportsLogic::copy(const QString& title, const QStringList& headers,
                        const reports::ReportRows& rows) {
    // Returns without a notice. Calling an empty std::function would throw, so the clipboard is
    // tested too.
    if (rows.size() == 0 || !_clipboard) {
        return;
    }
    _clipboard(csv(title, headers, rows));
    emit notice(kCopied);
}

}  // namespace wexa
