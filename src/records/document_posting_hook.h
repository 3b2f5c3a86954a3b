#pragma once

#include "context/app_settings_service.h"
#include "support/row.h"

#include <QString>

namespace wexa {

class SqlExecutor;
class Transaction;

// How the generic repository hands an inserted document to the ledger. The
// accounting engine, on a higher layer, implements it and is installed by
// whoever composes the application.
class DocumentPostingHook {
public:
    virtual ~DocumentPostingHook() = default;

    // The hook in force; nullptr when none is, and inserts then post nothing.
    static DocumentPostingHook* current();
    // Puts a hook in force (nullptr: none); the caller keeps it. Safe to call
    // while a worker inserts: it reads the hook once per insert.
    static void install(DocumentPostingHook* hook);

    // Inside the insert's transaction: posts a row of vouchers,
    // expense_vouchers or assets and marks it posted; does nothing for any
    // other table or for an id below 1. A refusal throws and rolls the insert back.
    virtual void postInsertedDocumentTx(Transaction& tx, const CompanyContext& context,
                                        const QString& table, qint64 id, const Row& values) = 0;
    // Whether a row of a posted-document table counts as posted although no
    // entry of its own kind names it (an asset made by the opening setup
    // carries that setup's entry). The repository then refuses to change it.
    virtual bool isPostedWithoutOwnEntry(const SqlExecutor& /*db*/, const QString& /*table*/,
                                         qint64 /*id*/) const {
        return false;
    }
};

}  // namespace wexa
