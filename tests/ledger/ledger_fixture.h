#pragma once

#include "context/app_settings_service.h"
#include "db/sql_executor.h"
#include "fixtures/access_fixture.h"
#include "ledger/accounting_service.h"
#include "support/errors.h"

#include <QString>

#include <tuple>
#include <vector>

namespace wexa::test {

// One journal line as a test reads it back: account name, debit, credit.
struct Posted {
    QString account;
    double debit = 0;
    double credit = 0;
    bool operator==(const Posted& other) const;
};
void PrintTo(const Posted& line, std::ostream* out);

// A started tenant with helpers to write documents and read their entries.
class LedgerFixture : public AccessFixture {
protected:
    CompanyContext context(qint64 companyId = 1, qint64 fiscalYearId = 1) const {
        return {companyId, fiscalYearId, {}};
    }
    AccountingService& accounting() { return AccountingService::instance(); }

    template <class Work>
    auto inTx(Work&& work) {
        return database().db().transaction(std::forward<Work>(work));
    }

    qint64 insert(const QString& table, const Row& values);
    // The id of the account of that name in company 1, 0 when there is none.
    qint64 account(const QString& name);
    // The lines of the entries of one kind of one document, in line order.
    std::vector<Posted> lines(const QString& referenceType, qint64 referenceId);
    int entryCount(const QString& referenceType, qint64 referenceId);
    // Every entry of the ledger has debits equal to credits within a cent.
    void expectAllEntriesBalanced();
    // Posts an inserted row through the repository's hook.
    void postInserted(const QString& table, qint64 id, const Row& values);
    // Inserts the row and posts it, as the generic repository does, in one transaction.
    qint64 insertAndPost(const QString& table, const Row& values);
    double balanceOf(const QString& table, qint64 id);
    // The message of the UserError the work throws, or "" when it throws none.
    template <class Work>
    QString refusal(Work&& work) {
        try {
            work();
        } catch (const UserError& error) {
            return error.message();
        }
        return {};
    }
};

}  // namespace wexa::test
