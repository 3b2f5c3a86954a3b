#include "screens/reports/reports_logic.h"

#include "reports/report_reader.h"
#include "reports/reports_texts.h"
#include "support/background_task.h"
#include "support/errors.h"
#include "support/freed_memory.h"
#include "support/logging.h"

namespace wexa {

namespace {

using namespace reports_text;

struct DocumentsResult {
    bool ok = false;
    QString error;
    reports::MoneyReport sales;
    reports::MoneyReport purchases;
    QList<reports::ReportRow> inventory;
};

struct JournalResult {
    reports::SharedJournal journal;
    QString error;
    bool cancelled = false;
};

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::shared_ptr<ReadCancellation> replaceCancellation(std::shared_ptr<ReadCancellation>& held) {
    if (held) {
        held->cancel();
    }
    held = std::make_shared<ReadCancellation>();
    return held;
}

}  // namespace

ReportsLogic::ReportsLogic(const QDateTime& now, QObject* parent)
    : QObject(parent),
      _from(QDate(now.date().year(), now.date().month(), 1)),
      _to(now.date()),
      _grouping(kDaily),
      _postedFilter(kPostedOnly),
      _detailScope(kScopeCustomers),
      _detailMode(kModeMovement),
      _salesRows(reports::listedRows()),
      _purchaseRows(reports::listedRows()),
      _inventoryRows(reports::listedRows()),
      _detailRows(reports::listedRows()),
      _detailHeaders(reports::journalHeaders(kScopeCustomers, kModeMovement)) {}

ReportsLogic::~ReportsLogic() {
    // Reads still running stop at once; their answers find no screen.
    for (const auto& cancel : {_cancel, _detailCancel}) {
        if (cancel) {
            cancel->cancel();
        }
    }
}

QString ReportsLogic::fromDay() const {
    return dayText(_from);
}

QString ReportsLogic::toDay() const {
    return dayText(_to);
}

QStringList ReportsLogic::salesHeaders() {
    return {kHeadPeriod,   kHeadInvoiceCount, kHeadSalesGross, kHeadSalesReturns,
            kHeadSalesNet, kHeadCash,         kHeadBank,       kHeadOnAccount};
}

QStringList ReportsLogic::purchaseHeaders() {
    return {kHeadPeriod,       kHeadInvoiceCount, kHeadPurchasesGross, kHeadPurchasesReturns,
            kHeadPurchasesNet, kHeadCash,         kHeadBank,           kHeadOnAccount};
}

QStringList ReportsLogic::inventoryHeaders() {
    return {kHeadItem, kHeadIn, kHeadOut, kHeadNet};
}

QList<std::pair<QString, QString>> ReportsLogic::kpiTiles(const reports::MoneyKpis& kpis) {
    return {{kKpiNet, reports::money(kpis.net)},
            {kKpiCollected, reports::money(kpis.collected)},
            {kKpiReturns, reports::money(kpis.returns)},
            {kKpiCount, QString::number(kpis.count)}};
}

void ReportsLogic::refreshAll() {
    const int generation = ++_generation;
    _loading = true;
    emit changed();
    const auto cancel = replaceCancellation(_cancel);
    const QString from = fromDay();
    const QString to = toDay();
    const std::optional<int> posted = reports::postedArgument(_postedFilter);
    const QString grouping = _grouping;
    const QString search = _inventorySearch;
    const QDate today = QDate::currentDate();
    runInBackground(
        this,
        [=] {
            DocumentsResult result;
            try {
                const reports::ReportDocuments documents =
                    reports::ReportReader::read(from, to, posted, cancel);
                result.sales = reports::buildMoneyReport(documents.salesInvoices,
                                                         documents.salesReturns, grouping, today);
                result.purchases = reports::buildMoneyReport(
                    documents.purchaseInvoices, documents.purchaseReturns, grouping, today);
                result.inventory = reports::buildInventoryReport(documents.movements, search);
                result.ok = true;
            } catch (const std::exception& error) {
                result.error = userText(error);
            }
            // A year's documents are gone by now: their pages go back too.
            releaseFreedMemory();
            return result;
        },
        [this, generation](const DocumentsResult& result) {
            if (generation != _generation) {
                return;  // a newer request is on its way
            }
            _loading = false;
            if (!result.ok) {
                qCWarning(lcScreens) << "reports:" << result.error;
                emit notice(kLoadFailed + result.error);
                emit changed();
                return;
            }
            _salesRows = reports::listedRows(result.sales.rows);
            _salesKpis = result.sales.kpis;
            _purchaseRows = reports::listedRows(result.purchases.rows);
            _purchaseKpis = result.purchases.kpis;
            _inventoryRows = reports::listedRows(result.inventory);
            emit changed();
            refreshDetails();
            // The previous reports' rows were dropped above; trimmed off this thread.
            runInBackground(
                this,
                [] {
                    releaseFreedMemory();
                    return true;
                },
                [](bool) {});
        });
}

void ReportsLogic::setFrom(const QDate& day) {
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
    _grouping = grouping;
    refreshAll();
}

void ReportsLogic::setPostedFilter(const QString& filter) {
    _postedFilter = filter;
    refreshAll();
}

void ReportsLogic::setInventorySearch(const QString& search) {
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
    if (_journal && request == _journalRequest) {
        showDetailRows();
        return;
    }
    if (_detailLoading && request == _journalRequest) {
        return;  // the read under way is narrowed by the new search when it lands
    }
    refreshDetails();
}

void ReportsLogic::refreshDetails() {
    _journalRequest = {_detailScope, _detailMode, fromDay(), toDay(), _postedFilter};
    _journal.reset();
    _detailHeaders = reports::journalHeaders(_detailScope, _detailMode);
    _detailRows = reports::listedRows();
    startDetails();
}

void ReportsLogic::startDetails() {
    const int generation = ++_detailGeneration;
    _detailLoading = true;
    emit changed();
    const auto cancel = replaceCancellation(_detailCancel);
    const reports::JournalRequest request = _journalRequest;
    runInBackground(
        this,
        [request, cancel] {
            JournalResult result;
            try {
                result.journal = reports::JournalReportService::load(request, cancel);
            } catch (const ReadCancelled&) {
                result.cancelled = true;
            } catch (const std::exception& error) {
                result.error = userText(error);
            }
            return result;
        },
        [this, generation, balances = request.mode == kModeBalances](const JournalResult& result) {
            if (generation != _detailGeneration) {
                return;
            }
            _detailLoading = false;
            if (!result.journal) {
                if (!result.cancelled) {
                    qCWarning(lcScreens) << "detailed report:" << result.error;
                    emit notice((balances ? kBalancesFailed : kMovementFailed) + result.error);
                }
                emit changed();
                return;
            }
            _journal = result.journal;
            showDetailRows();
            // The previous detailed report and the read's own growth are freed now.
            runInBackground(
                this,
                [] {
                    releaseFreedMemory();
                    return true;
                },
                [](bool) {});
        });
}

void ReportsLogic::showDetailRows() {
    _detailRows = reports::journalRows(_journal, _detailSearch);
    emit changed();
}

QString ReportsLogic::csv(const QString& title, const QStringList& headers,
                          const reports::ReportRows& rows) {
    return reportCsv(title, fromDay(), toDay(), headers, _columns.visibleColumns(title, headers),
                     rows);
}

void ReportsLogic::copy(const QString& title, const QStringList& headers,
                        const reports::ReportRows& rows) {
    if (rows.size() == 0 || !_clipboard) {
        return;
    }
    _clipboard(csv(title, headers, rows));
    emit notice(kCopied);
}

}  // namespace wexa
