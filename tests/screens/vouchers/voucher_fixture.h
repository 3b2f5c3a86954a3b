/*
 * Extends the ledger fixture with what voucher tests share. The posting hook is a member, so it is
 * installed before SetUp runs and stays until the fixture is destroyed. SetUp prepares the base
 * first, because the branch schema, the sign-in and the inserted parties build on its database.
 */
#pragma once

#include "context/branch_context_service.h"
#include "fixtures/installed.h"
#include "ledger/accounting_service.h"
#include "ledger/ledger_fixture.h"
#include "records/document_posting_hook.h"

namespace wexa::test {

// A started tenant with a signed-in administrator, the ledger posting what
// the repository inserts, and one party of each kind.
class VoucherFixture : public LedgerFixture {
protected:
    test::Installed<DocumentPostingHook> postingInstalled{&AccountingService::instance()};

    void SetUp() override {
        LedgerFixture::SetUp();
        BranchContextService::instance().initializeLocalSchema();
        adminUser = signInAsAdmin();
        customerId = insert("customers", {{"name", "زبون"}, {"phone", "0599"}, {"company_id", 1}});
        supplierId = insert("suppliers", {{"name", "مورد"}, {"company_id", 1}});
        employeeId = insert("employees", {{"name", "موظف"}, {"company_id", 1}});
    }
    Row voucherById(qint64 id) {
        return database().db().rawQuery("SELECT * FROM vouchers WHERE id=?", {id}).value(0);
    }
    // Oldest first, so the first element is the first voucher a test saved.
    Rows vouchers() { return database().db().rawQuery("SELECT * FROM vouchers ORDER BY id"); }

    AppUser adminUser;
    qint64 customerId = 0;
    qint64 supplierId = 0;
    qint64 employeeId = 0;
};

}  // namespace wexa::test
