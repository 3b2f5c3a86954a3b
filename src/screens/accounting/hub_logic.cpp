/*
 * Holds the section tables of the two hubs and works out which sections a user sees.
 * allowedSections() filters the table by permission, and selectedIndex() is a position in that
 * filtered list, not in the full table, so both must be used with the same user. The two tables
 * live until the program ends, so the returned references stay valid.
 */
#include "screens/accounting/hub_logic.h"

#include "screens/accounting/accounting_texts.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

namespace wexa {

using namespace accounting_text;

const QList<HubSection>& HubLogic::financeSections() {
    // Built at the first call; made after start-up, that call copies titles that are already set.
    static const QList<HubSection> sections{
        {"opening_setup", kSecOpeningTitle, kSecOpeningTip, "foundation", "accounts.view"},
        {"accounts", kSecAccountsTitle, kSecAccountsTip, "account_tree", "accounts.view"},
        {"treasury", kSecTreasuryTitle, kSecTreasuryTip, "account_balance_wallet", "accounts.view"},
        {"reports", kSecReportsTitle, kSecReportsTip, "bar_chart", "reports.view"},
        {"audit", kSecAuditTitle, kSecAuditTip, "checklist", "reports.view"},
        {"partners", kSecPartnersTitle, kSecPartnersTip, "handshake", "partners.view"},
        {"assets", kSecAssetsTitle, kSecAssetsTip, "apartment", "assets.view"},
        {"day_close", shared_text::kDayClose, kSecDayCloseTip, "lock_clock", "dayclose.view"},
    };
    return sections;
}

const QList<HubSection>& HubLogic::paymentsSections() {
    static const QList<HubSection> sections{
        {"vouchers", kSecVouchersTitle, kSecVouchersTip, "receipt_long", {}},
        {"expenses", shared_text::kExpenses, kSecExpensesTip, "money_off", {}},
        {"customer_payments",
         ui_text::kCustomerPaymentsSection,
         kSecCustomerPaymentsTip,
         "checklist",
         {}},
    };
    return sections;
}

QList<HubSection> HubLogic::allowedSections(const AppUser& user) const {
    QList<HubSection> allowed;
    for (const HubSection& section : _sections) {
        if (section.permission.isEmpty() || user.hasPermission(section.permission)) {
            allowed.append(section);
        }
    }
    return allowed;
}

int HubLogic::selectedIndex(const AppUser& user) {
    // The fallback is stored: with position 5 and 3 sections left it becomes 0, and stays 0 if the
    // others return. An empty list also gives 0, so callers must test for that first.
    if (_selectedIndex < 0 || _selectedIndex >= allowedSections(user).size()) {
        _selectedIndex = 0;
    }
    return _selectedIndex;
}

}  // namespace wexa
