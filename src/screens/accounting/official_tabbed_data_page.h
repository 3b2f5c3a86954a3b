#pragma once

#include "access/app_user.h"
#include "screens/accounting/hub_screens.h"

#include <QWidget>

#include <functional>

class QTabWidget;

namespace wexa {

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
