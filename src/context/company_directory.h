#pragma once

#include "support/row.h"

namespace wexa {

// The rows of company_groups, companies and fiscal_years, each table whole.
struct CompanyDirectoryRows {
    Rows groups;       // by id, at most 500
    Rows companies;    // by id, at most 500
    Rows fiscalYears;  // newest id first, at most 500
};

// Every group, company and fiscal year, whatever the current context: the
// vendor's super administrator chooses among the years of any company, which
// the scoped lists (current company only) would hide.
class CompanyDirectory {
public:
    static CompanyDirectory& instance();

    // Only for the vendor's super administrator as the signed-in user; throws
    // UserError otherwise. Reads outside a transaction, so any thread may call it.
    CompanyDirectoryRows listAll() const;

private:
    CompanyDirectory() = default;
};

}  // namespace wexa
