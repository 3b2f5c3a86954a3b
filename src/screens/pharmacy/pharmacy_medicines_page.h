#pragma once

#include "access/app_user.h"

#include <QWidget>

class QTabBar;
class QVBoxLayout;

namespace wexa {

// The pharmacy page: a header, five tabs, and the shown tab's view, made
// afresh each time its tab is chosen so it always reads current data.
class PharmacyMedicinesPage : public QWidget {
    Q_OBJECT
public:
    explicit PharmacyMedicinesPage(const AppUser& user, QWidget* parent = nullptr);
    QTabBar* tabBar() const { return _tabs; }
    QWidget* currentTab() const { return _current; }

private:
    void showTab(int index);

    AppUser _user;
    QTabBar* _tabs;
    QVBoxLayout* _holder;
    QWidget* _current = nullptr;
};

}  // namespace wexa
