/*
 * Keeps the state behind the choice of group, company and fiscal year: the rows last read and the
 * three chosen ids. A load reads the settings and the lists together and take() replaces them as
 * one; picks then change the ids. A chosen id may name a row that does not exist, so the shown ids
 * and the plan pass through safeId(), which settles on a listed row or none. planApply() has to
 * come before apply(), which stores the plan's ids without checking them.
 */
#include "screens/accounting/companies_years_logic.h"

#include "context/app_settings_service.h"
#include "screens/accounting/companies_years_texts.h"
#include "support/errors.h"
#include "support/logging.h"
#include "support/values.h"

#include <exception>

namespace wexa {

namespace {

QString nameOf(const Row& row) {
    const QVariant value = row.value("name");
    return value.isNull() ? QString() : toText(value);
}

QList<CompaniesYearsChoice> namedChoices(const Rows& rows) {
    QList<CompaniesYearsChoice> choices;
    for (const Row& row : rows) {
        choices.append({CompaniesYearsLogic::rowId(row), nameOf(row)});
    }
    return choices;
}

}  // namespace

CompaniesYearsLogic::CompaniesYearsLogic(AppUser user) : _user(std::move(user)) {}

// Goes through text so that number and text columns read alike: " 12 " gives 12, while "12a" gives
// 0. A negative number is returned as it is.
qint64 CompaniesYearsLogic::rowId(const Row& row) {
    const QVariant value = row.value("id");
    if (value.isNull()) {
        return 0;
    }
    bool ok = false;
    const qint64 id = toText(value).trimmed().toLongLong(&ok);
    return ok ? id : 0;
}

// With ids 0, 5 and 7, wanting 7 gives 7 and wanting 9 gives 5. The first usable id is just
// remembered, as the wanted one may come later in the list.
std::optional<qint64> CompaniesYearsLogic::safeId(const Rows& rows, qint64 wanted) {
    std::optional<qint64> first;
    for (const Row& row : rows) {
        const qint64 id = rowId(row);
        if (id <= 0) {
            continue;
        }
        if (id == wanted) {
            return id;
        }
        if (!first) {
            first = id;
        }
    }
    return first;
}

CompaniesYearsLoad CompaniesYearsLogic::read() {
    const AppSettings settings = AppSettingsService::instance().getSettings();
    return {settings.currentGroupId, settings.currentCompanyId, settings.currentFiscalYearId,
            CompanyDirectory::instance().listAll()};
}

bool CompaniesYearsLogic::finishLoad(int generation,
                                     const std::optional<CompaniesYearsLoad>& load) {
    // finish() is called before the load is looked at, so a failed read with no result is reported
    // to _load too.
    if (!_load.finish(quint64(generation)) || !load) {
        return false;
    }
    take(*load);
    return true;
}

void CompaniesYearsLogic::load(std::function<void(bool taken)> settled) {
    // The choices stay as they were on a failure: the screen has no error view.
    _load.run([] { return read(); },
              [this, settled](const CompaniesYearsLoad& load) {
                  take(load);
                  settled(true);
              },
              [settled](const QString&) { settled(false); });
}

void CompaniesYearsLogic::take(const CompaniesYearsLoad& load) {
    _groupId = load.groupId;
    _companyId = load.companyId;
    _fiscalYearId = load.fiscalYearId;
    _rows = load.rows;
}

Rows CompaniesYearsLogic::yearsOf(qint64 companyId) const {
    if (companyId == 0) {
        return _rows.fiscalYears;
    }
    const QString company = QString::number(companyId);
    Rows years;
    for (const Row& row : _rows.fiscalYears) {
        const QVariant owner = row.value("company_id");
        // Compared as text, so the owner must be written just as the number is. A row without an
        // owner is left out here and appears when all years are asked for.
        if (!owner.isNull() && toText(owner) == company) {
            years.append(row);
        }
    }
    return years;
}

QList<CompaniesYearsChoice> CompaniesYearsLogic::groupChoices() const {
    return namedChoices(_rows.groups);
}

QList<CompaniesYearsChoice> CompaniesYearsLogic::companyChoices() const {
    return namedChoices(_rows.companies);
}

QList<CompaniesYearsChoice> CompaniesYearsLogic::fiscalYearChoices() const {
    QList<CompaniesYearsChoice> choices;
    for (const Row& row : yearsOf(_companyId)) {
        const QVariant status = row.value("status");
        // Both places are filled by one arg call, so a %2 inside a name is not replaced by the
        // status.
        choices.append(
            {rowId(row), companies_years_text::kYearChoice.arg(
                             nameOf(row), status.isNull() ? QString() : toText(status))});
    }
    return choices;
}

std::optional<qint64> CompaniesYearsLogic::shownGroupId() const {
    return safeId(_rows.groups, _groupId);
}

std::optional<qint64> CompaniesYearsLogic::shownCompanyId() const {
    return safeId(_rows.companies, _companyId);
}

std::optional<qint64> CompaniesYearsLogic::shownFiscalYearId() const {
    return safeId(yearsOf(_companyId), _fiscalYearId);
}

void CompaniesYearsLogic::pickCompany(qint64 id) {
    _companyId = id;
    // If year 4 is chosen and the new company's years are 9 and 8, the year becomes 9; a company
    // with no years gives 0.
    _fiscalYearId = safeId(yearsOf(id), _fiscalYearId).value_or(0);
}

CompaniesYearsApplyPlan CompaniesYearsLogic::planApply() const {
    if (!allowed()) {
        return {companies_years_text::kVendorOnlyNotice};
    }
    const qint64 group = shownGroupId().value_or(0);
    const qint64 company = shownCompanyId().value_or(0);
    // Looked up under the company just settled on, which differs from _companyId when that id has
    // no row.
    const qint64 year = safeId(yearsOf(company), _fiscalYearId).value_or(0);
    if (group == 0 || company == 0 || year == 0) {
        return {companies_years_text::kChooseAllFirst};
    }
    return {{}, group, company, year};
}

QString CompaniesYearsLogic::apply(const CompaniesYearsApplyPlan& plan) const {
    try {
        // The three arguments are all qint64 and their order is not that of the plan's fields, so
        // the compiler would not notice a swap.
        AppSettingsService::instance().setCurrentContext(plan.companyId, plan.fiscalYearId,
                                                         plan.groupId);
        return companies_years_text::kContextChanged;
    } catch (const std::exception& error) {
        qCWarning(lcScreens) << "changing the company context failed:" << error.what();
        return userText(error);
    }
}

}  // namespace wexa
