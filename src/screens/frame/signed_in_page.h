#pragma once

#include "screens/frame/app_root_logic.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace wexa {

// The plain signed-in page that stands until the main shell exists.
class SignedInPage : public QWidget {
    Q_OBJECT
public:
    SignedInPage(const AppUser& user, std::function<void()> onLogout, QWidget* parent = nullptr);
    QString greeting() const;
    QPushButton* signOutButton() const { return _signOut; }

private:
    QLabel* _greeting;
    QPushButton* _signOut;
};

}  // namespace wexa
