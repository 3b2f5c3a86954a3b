#pragma once

#include "access/app_user.h"
#include "screens/accounting/hub_logic.h"
#include "screens/accounting/hub_screens.h"

#include <QHash>
#include <QWidget>

class QPushButton;
class QStackedWidget;

namespace wexa {

class PyActionWrap;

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

}  // namespace wexa
