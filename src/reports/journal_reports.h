#pragma once

#include "db/read_cancellation.h"
#include "reports/report_values.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace wexa::reports {

// What the detailed report is asked for: the scope ("الزبائن", "الموردين",
// "الموظفين", "الحسابات المالية"), the mode ("حركة تفصيلية" or
// "كشف أرصدة إجمالي"), the period's days and the status choice.
struct JournalRequest {
    QString scope;
    QString mode;
    QString from;
    QString to;
    QString postedFilter;
    bool operator==(const JournalRequest&) const = default;
};

// The lines or balances of one request, read once and narrowed by name as
// often as the search changes, without reading again.
class JournalReport {
public:
    QStringList headers;
    // What a line shares with the other lines of its journal entry (or, for
    // balances, the account's type and code), kept once per entry.
    struct Detail {
        QString date;
        QString reference;
        QString description;
        QString type;  // balances of accounts: the type in upper case
        QString code;  // balances of accounts
    };
    // One entry per line or balance; `name` indexes `names`, `detail` `details`.
    struct Entry {
        int name = 0;
        int detail = 0;
        double debit = 0;
        double credit = 0;
        double amount = 0;  // the movement or balance, with its natural sign
    };
    bool balances = false;
    bool accounts = false;
    QStringList names;
    QStringList lowerNames;
    std::vector<Detail> details;
    std::vector<Entry> entries;
};

using SharedJournal = std::shared_ptr<const JournalReport>;

// The report's rows whose name contains `search` (trimmed, any case); the
// rows keep the report alive and make their cells when asked.
SharedRows journalRows(const SharedJournal& report, const QString& search);

// The headers of a request's table, known before its rows are read.
QStringList journalHeaders(const QString& scope, const QString& mode);

// The credit − debit or debit − credit sign of an account type or a party:
// credit − debit for LIABILITY, EQUITY and REVENUE (any case) and for suppliers.
bool creditNatural(const QString& scope, const QString& accountType);

// Reads the journal of the current company and fiscal year in one statement
// on a reader: every line of the period (posted filter applied, an entry
// without a flag counting as posted) for the movement, or one balance per
// account or party over all posted lines of the fiscal year, whatever the
// period. Fails with the database's errors.
class JournalReportService {
public:
    static SharedJournal load(const JournalRequest& request,
                              std::shared_ptr<const ReadCancellation> cancellation = {});
};

}  // namespace wexa::reports
