#pragma once

#include "db/sql_executor.h"
#include "ledger/accounting_audit_report.h"

#include <QString>

#include <functional>

namespace wexa {

// How far an audit run has come: steps done of the run's steps.
struct AuditProgress {
    int done = 0;
    int total = 0;
};

// A read-only audit of one company and fiscal year: the ledger recomputed from
// the journal and compared with the documents, the parties, the stock, the
// asset register and the owners. Unlike the other services it is made anew
// for every run with the handle it reads through, and keeps nothing between
// runs. A run writes nothing and reads everything on one read snapshot, so a
// sale saved while it runs is in all of its figures or in none. It takes
// seconds on a year of data: a screen runs it on a worker thread.
class AccountingAuditService {
public:
    explicit AccountingAuditService(DatabaseHandle db) : _db(std::move(db)) {}

    // Audits the company and fiscal year; contextLabel is shown as given.
    // progress, when given, is called on the calling thread after each step.
    // A failing statement ends the run with its error and no report.
    AccountingAuditReport run(qint64 companyId, const QString& contextLabel, qint64 fiscalYearId,
                              const std::function<void(const AuditProgress&)>& progress = {});

private:
    DatabaseHandle _db;
};

}  // namespace wexa
