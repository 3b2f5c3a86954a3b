#pragma once

#include "db/app_database.h"
#include "ledger/opening_setup_service.h"
#include "support/values.h"

namespace wexa::test {

// An opening draft of the owner's capital paid into the cash box on the
// first day of the tenant's fiscal year.
inline OpeningDraft ownerFundingDraft(double amount) {
    OpeningDraft draft;
    draft.recordType = opening_record::kOwnerFunding;
    draft.date = toText(
        AppDatabase::instance().db().scalar("SELECT start_date FROM fiscal_years WHERE id = 1"));
    draft.description = QStringLiteral("رأس المال");
    draft.amount = amount;
    draft.destinationType = QStringLiteral("CASH");
    return draft;
}

}  // namespace wexa::test
