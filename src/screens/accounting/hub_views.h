#pragma once

#include "access/app_user.h"
#include "screens/accounting/hub_logic.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QTabWidget;
class QPushButton;

namespace wexa {

class PyActionWrap;

// A screen of another family shown in a hub section, built on its first
// visit; `reopen`, when given, makes the kept screen start afresh on a later one.
struct SectionScreen {
    std::function<QWidget*()> build;
    std::function<void(QWidget*)> reopen;
};

// The generic table screen over registry tables, built by the composition.
struct TablePageRequest {
    QString title;
    QStringList tables;
    bool readOnly = false;
    std::optional<AppUser> user;
    QString permissionPrefix;
};
using TablePageFactory = std::function<QWidget*(const TablePageRequest&)>;

// What the composition hands the hubs: the other families' screens by section
// key and the table screen. A section without a screen shows its title and
// that it is not yet available.
struct HubScreens {
    QHash<QString, SectionScreen> sections;
    TablePageFactory tables;
    // Reads a table screen made by `tables` again, when its section is shown again.
    std::function<void(QWidget*)> reloadTable;
};

// A header, a strip of section buttons and one content area that shows the
// chosen section's screen, each screen built once and kept.
class HubPage : public QWidget {
    Q_OBJECT
public:
    QList<QPushButton*> sectionButtons() const { return _buttons; }
    QString currentKey() const { return _currentKey; }
    QWidget* currentScreen() const;
    bool compact() const { return _compact; }
    void selectSection(int index);
    // Shows the section of that key when the user may see it; its screen, else nullptr.
    QWidget* selectSectionByKey(const QString& key);

protected:
    HubPage(const AppUser& user, HubLogic logic, HubScreens screens, const QString& title,
            const QString& subtitle, const QString& icon, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void showSection(const HubSection& section);
    QWidget* pageFor(const HubSection& section);
    void styleButtons();

    AppUser _user;
    HubLogic _logic;
    HubScreens _screens;
    QString _title;
    QString _subtitle;
    QString _icon;
    PyActionWrap* _strip = nullptr;
    QStackedWidget* _content = nullptr;
    QList<QPushButton*> _buttons;
    QHash<QString, QWidget*> _pages;
    QString _currentKey;
    bool _compact = false;
};

// The finance hub: eight sections, each shown to the users holding its permission.
class AccountingCenterPage : public HubPage {
    Q_OBJECT
public:
    AccountingCenterPage(const AppUser& user, HubScreens screens, QWidget* parent = nullptr);
};

// The payments hub: its three sections for everybody who may open it.
class PaymentsCenterPage : public HubPage {
    Q_OBJECT
public:
    PaymentsCenterPage(const AppUser& user, HubScreens screens, QWidget* parent = nullptr);
};

// A header over one tab per table screen.
class OfficialTabbedDataPage : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        QString title;
        QString table;
        bool readOnly = false;
        QString permissionPrefix;
    };
    OfficialTabbedDataPage(const QString& title, const QString& subtitle, const QList<Tab>& tabs,
                           const AppUser& user, const TablePageFactory& tables,
                           QWidget* parent = nullptr);
    void setReload(std::function<void(QWidget*)> reload) { _reload = std::move(reload); }
    // Shown again in its hub: the first tab, every table read again.
    void restart();

private:
    QTabWidget* _tabs;
    QList<QWidget*> _tables;
    std::function<void(QWidget*)> _reload;
};

}  // namespace wexa
