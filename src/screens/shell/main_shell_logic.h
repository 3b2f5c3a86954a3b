#pragma once

#include "access/app_user.h"
#include "context/installation_binding_service.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace wexa {

// One page of the main shell and who may open it.
struct PageItem {
    QString id;
    QString title;
    QString icon;
    QString permission;
    QStringList extraPermissions;
    bool superAdminOnly = false;

    bool canOpen(const AppUser& user) const;
};

enum class ShellWidthClass { Phone, Tablet, Desktop };

// How the shell is laid out at a width.
struct ShellLayout {
    ShellWidthClass widthClass = ShellWidthClass::Desktop;
    int sidePanelWidth = 0;  // 0 on a phone, whose panel is in the drawer
    bool collapseToggle = false;
    int margin = 0;
    int drawerWidth = 0;  // phone only

    bool operator==(const ShellLayout&) const = default;
};

// The shell's state without widgets: the allowed pages, the open page, the
// back history and the branch and company context shown in the header.
class MainShellLogic {
public:
    static constexpr int kHistoryLimit = 100;

    explicit MainShellLogic(AppUser user);

    // The thirteen pages in their fixed order.
    static const QList<PageItem>& pages();
    static QList<PageItem> allowedFor(const AppUser& user);
    static ShellLayout layoutFor(int width, bool collapsed);
    static int pageMinWorkingHeight(const QString& pageId, int width);
    // The counter's and the purchase screen's, on a tablet or a desktop.
    static constexpr int kTillPageMinHeight = 540;
    // The installation's company name, or the default business name.
    static QString businessName();

    const AppUser& user() const { return _user; }
    const QList<PageItem>& allowed() const { return _allowed; }
    int openPage() const { return _open; }
    const PageItem* openItem() const;
    const QList<int>& history() const { return _history; }

    // Each returns whether the open page changed.
    bool open(int position);
    bool goBack();
    bool goBackOrHome();

    // The two loads at start; each catches its own failure.
    void loadContext();
    void loadBranches();
    // Makes the branch current; true when it changed. A failure changes nothing.
    bool selectBranch(const QString& branchId);

    const QString& contextLabel() const { return _contextLabel; }
    const QString& branchLabel() const { return _branchLabel; }
    const QString& branchId() const { return _branchId; }
    const QList<PharmacyBranchBinding>& branches() const { return _branches; }
    bool branchesLoaded() const { return _branchesLoaded; }
    bool canSwitchBranch() const { return _branches.size() >= 2; }
    // The phone bar's second line: branch and context, blanks left out.
    QString subContext() const;
    // The open page's screen is built anew only when this key changes.
    QString pageKey() const;

private:
    AppUser _user;
    QList<PageItem> _allowed;
    int _open = 0;
    QList<int> _history;
    QString _contextLabel;
    QString _branchLabel;
    QString _branchId;
    QList<PharmacyBranchBinding> _branches;
    bool _branchesLoaded = false;
};

}  // namespace wexa
