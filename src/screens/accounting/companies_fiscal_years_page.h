#pragma once

#include "screens/accounting/companies_years_logic.h"
#include "screens/accounting/hub_screens.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace wexa {

// The vendor's super administrator's screen: choose the group, company and
// fiscal year the application works in, and keep the rows of those tables in
// the table screen below. Anybody else sees only the refusal.
class CompaniesFiscalYearsPage : public QWidget {
    Q_OBJECT
public:
    CompaniesFiscalYearsPage(const AppUser& user, const TablePageFactory& tables,
                             QWidget* parent = nullptr);

    CompaniesYearsLogic& logic() { return _logic; }
    bool loading() const { return _logic.loading(); }
    QComboBox* companyChoice() const { return _company; }
    QComboBox* fiscalYearChoice() const { return _year; }
    QPushButton* applyButton() const { return _apply; }

private:
    void load();
    void showChoices();
    void fillYears();
    void applyContext();

    CompaniesYearsLogic _logic;
    QComboBox* _group = nullptr;
    QComboBox* _company = nullptr;
    QComboBox* _year = nullptr;
    QPushButton* _apply = nullptr;
};

}  // namespace wexa
