/*
 * Holds the state behind the shell: which pages the user may open, which one is open, and which
 * branch is current. The constructor filters the fixed page list by the user's permissions once,
 * and from then on a page is known by its position in that filtered list, which the open page and
 * the back history share. Branches must be loaded before one can be selected, because selection
 * searches only the loaded list. The open page and the branch together form the page key.
 */
#include "screens/shell/main_shell_logic.h"

#include "context/app_settings_service.h"
#include "context/branch_context_service.h"
#include "context/installation_binding_service.h"
#include "screens/shell/shell_texts.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace wexa {

// The super admin flag only narrows access: such a page still needs its permission as well. The
// extra permissions are alternatives, so holding any one of them is enough.
bool PageItem::canOpen(const AppUser& user) const {
    if (superAdminOnly && !user.isWexaSuperAdmin())
        return false;
    if (user.hasPermission(permission))
        return true;
    return std::any_of(extraPermissions.begin(), extraPermissions.end(),
                       [&](const QString& name) { return user.hasPermission(name); });
}

const QList<PageItem>& MainShellLogic::pages() {
    using namespace shell_text;
    // Built on the first call and then shared. The order here is the order of the positions, so
    // the first entry a user may open becomes their home page. The ids are also compared as text
    // when choosing a minimum height.
    static const QList<PageItem> list{
        {"dashboard", kPageDashboard, "dashboard", "dashboard.view", {}, false},
        {"sales", shared_text::kPointOfSale, "point_of_sale", "sales.view", {}, false},
        {"customers", shared_text::kCustomers, "people", "customers.view", {}, false},
        {"purchases",
         shared_text::kMedicinePurchases,
         "shopping_cart_checkout",
         "purchase.view",
         {},
         false},
        {"suppliers", shared_text::kSuppliers, "local_shipping", "suppliers.view", {}, false},
        {"pharmacy", kPagePharmacy, "local_pharmacy", "pharmacy.view", {}, false},
        {"inventory", kPageInventory, "inventory_2", "inventory.view", {}, false},
        {"employees", ui_text::kEmployeesTitle, "badge", "employees.view", {}, false},
        {"payments_center", kPagePaymentsCenter, "payments", "payments.view", {}, false},
        {"accounting_center",
         kPageAccountingCenter,
         "account_balance",
         "accounts.view",
         {"reports.view", "assets.view", "dayclose.view", "partners.view"},
         false},
        {"users", kPageUsers, "admin_panel_settings", "users.view", {}, false},
        {"companies_years", kPageCompaniesYears, "business", "wexa.companies.manage", {}, true},
        {"system_settings", kPageSystemSettings, "settings", "settings.view", {}, false},
    };
    return list;
}

QList<PageItem> MainShellLogic::allowedFor(const AppUser& user) {
    QList<PageItem> allowed;
    for (const PageItem& item : pages()) {
        if (item.canOpen(user))
            allowed.append(item);
    }
    return allowed;
}

// The lower bound of each class is inclusive: 679 is a phone, 680 a tablet, 1080 a desktop. The
// collapsed flag matters only on a desktop. The drawer follows the window between its limits, so a
// width of 300 gives 300, while 360 gives 312.
ShellLayout MainShellLogic::layoutFor(int width, bool collapsed) {
    if (width < 680)
        return {ShellWidthClass::Phone, 0, false, 0, std::clamp(width, 260, 312)};
    if (width < 1080)
        return {ShellWidthClass::Tablet, 68, false, 6, 0};
    return {ShellWidthClass::Desktop, collapsed ? 68 : 248, true, width < 1440 ? 8 : 10, 0};
}

int MainShellLogic::pageMinWorkingHeight(const QString& pageId, int width) {
    // Collapsing changes the panel width but not the width class, so a fixed false is enough here.
    const ShellWidthClass widthClass = layoutFor(width, false).widthClass;
    if (widthClass == ShellWidthClass::Phone)
        return 0;
    const bool desktop = widthClass == ShellWidthClass::Desktop;
    // The counter and the purchase screen are worked at a till, often in the
    // 1280 x 720 window the host opens: they fit a page area of that window
    // and scroll their own lines inside it.
    if (pageId == "sales" || pageId == "purchases")
        return kTillPageMinHeight;
    if (pageId == "dashboard")
        return desktop ? 760 : 700;
    // For example, "users" needs 980 at a width of 1200 and 880 at 800. Ids not named in this
    // method take the larger default below.
    static const QStringList records{"customers", "suppliers", "employees", "users"};
    if (records.contains(pageId))
        return desktop ? 980 : 880;
    return desktop ? 1000 : 900;
}

QString MainShellLogic::businessName() {
    const QString name = InstallationBindingService::instance().companyName();
    return name.isEmpty() ? shell_text::kDefaultBusinessName : name;
}

// The filter reads the member, not the moved-from parameter. This relies on the user being
// declared before the allowed list, since members are initialised in declaration order.
MainShellLogic::MainShellLogic(AppUser user)
    : _user(std::move(user)), _allowed(allowedFor(_user)) {}

// The pointer refers into the allowed list, so it must not outlive this object. It is null when
// the user may open no page.
const PageItem* MainShellLogic::openItem() const {
    if (_allowed.isEmpty())
        return nullptr;
    return &_allowed[_open < _allowed.size() ? _open : 0];
}

bool MainShellLogic::open(int position) {
    if (position == _open || position < 0 || position >= _allowed.size())
        return false;
    // The page being left is recorded before the move. Past the limit the oldest entry goes, so
    // the 101st push keeps the latest 100.
    _history.append(_open);
    if (_history.size() > kHistoryLimit)
        _history.removeFirst();
    _open = position;
    return true;
}

bool MainShellLogic::goBack() {
    if (_history.isEmpty())
        return false;
    // The page being left is not recorded, so there is no way forward again.
    _open = _history.takeLast();
    return true;
}

bool MainShellLogic::goBackOrHome() {
    if (!_history.isEmpty())
        return goBack();
    // With no history, position 3 first goes to 0 and returns true; a second call returns false,
    // telling the caller that nothing is left to go back to.
    if (_open == 0)
        return false;
    _open = 0;
    return true;
}

// A failure is logged and leaves the label as it was.
void MainShellLogic::loadContext() {
    try {
        _contextLabel = AppSettingsService::instance().getCurrentContext().label;
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Shell context load failed:" << error.what();
    }
}

void MainShellLogic::loadBranches() {
    try {
        const BranchContextService& service = BranchContextService::instance();
        const QList<PharmacyBranchBinding> list = service.branchesForUser(_user.id);
        if (list.isEmpty()) {
            _branchLabel = shell_text::kNoAllowedBranch;
        } else {
            QString current = service.currentBranchId();
            auto has = [&](const QString& id) {
                return std::any_of(list.begin(), list.end(),
                                   [&](const PharmacyBranchBinding& b) { return b.id == id; });
            };
            // A stored branch this user may not use is replaced by the first allowed one and saved
            // through the service. If saving throws, the branch list and id are still untouched
            // and only the label reports the failure.
            if (!has(current)) {
                current = list.first().id;
                service.setCurrentBranch(current, _user.id);
            }
            _branches = list;
            for (const PharmacyBranchBinding& branch : list) {
                if (branch.id == current) {
                    _branchId = branch.id;
                    _branchLabel = branch.name;
                }
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Shell branch load failed:" << error.what();
        _branchLabel = shell_text::kBranchLoadFailed;
    }
    // Set on every path, including an empty list or a failure, so it means the load has finished,
    // not that a branch exists.
    _branchesLoaded = true;
}

bool MainShellLogic::selectBranch(const QString& branchId) {
    if (branchId.isEmpty() || branchId == _branchId)
        return false;
    auto found = std::find_if(_branches.begin(), _branches.end(),
                              [&](const PharmacyBranchBinding& b) { return b.id == branchId; });
    if (found == _branches.end())
        return false;
    // The service is told first. If it throws, the members below still describe the old branch.
    try {
        BranchContextService::instance().setCurrentBranch(branchId, _user.id);
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "Branch switch failed:" << error.what();
        return false;
    }
    _branchId = found->id;
    _branchLabel = found->name;
    // A switch starts again at the home page, and going back cannot return to pages opened under
    // the former branch.
    _history.clear();
    _open = 0;
    return true;
}

QString MainShellLogic::subContext() const {
    QStringList parts;
    for (const QString& part : {_branchLabel.trimmed(), _contextLabel.trimmed()}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(shell_text::kSubContextSeparator);
}

QString MainShellLogic::pageKey() const {
    const PageItem* item = openItem();
    // The branch id is part of the key, so a switch changes it even when the home page was already
    // open. With no branch, "sales" gives "sales-"; with no allowed page the key is empty.
    return item ? item->id + "-" + _branchId : QString();
}

}  // namespace wexa
