#pragma once

#include "access/app_user.h"
#include "context/company_directory.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// One entry of a choice: the row's id and the text shown for it.
struct CompaniesYearsChoice {
    qint64 id = 0;
    QString text;
    bool operator==(const CompaniesYearsChoice&) const = default;
};

// The settings and the three lists the screen chooses from, read together.
struct CompaniesYearsLoad {
    qint64 groupId = 1;
    qint64 companyId = 1;
    qint64 fiscalYearId = 1;
    CompanyDirectoryRows rows;
};

// What pressing the apply button leads to: a notice that stops it, or the
// question to ask and the three ids to store once confirmed.
struct CompaniesYearsApplyPlan {
    QString notice;
    qint64 groupId = 0;
    qint64 companyId = 0;
    qint64 fiscalYearId = 0;
};

// The companies and fiscal years screen without widgets: the lists, the
// chosen ids, the ids each choice shows, and applying the context.
class CompaniesYearsLogic {
public:
    explicit CompaniesYearsLogic(AppUser user);

    bool allowed() const { return _user.isWexaSuperAdmin(); }

    // The id of a row: the whole number its id reads as in text form, else 0.
    static qint64 rowId(const Row& row);
    // The wanted id when a row above 0 has it, else the first such id, else none.
    static std::optional<qint64> safeId(const Rows& rows, qint64 wanted);

    // A load: begin it, read on a worker (throws on failure), finish it on the
    // UI thread. Only the newest load started is taken; a failed one leaves
    // the choices as they were. Nothing is read for a user who is not allowed.
    int beginLoad() { return static_cast<int>(_load.begin().serial()); }
    static CompaniesYearsLoad read();
    bool finishLoad(int generation, const std::optional<CompaniesYearsLoad>& load);
    bool isCurrent(int generation) const { return _load.isCurrent(quint64(generation)); }
    // Reads on a worker; `settled` runs once the newest answer came back,
    // with whether it was taken (a failure leaves the choices as they were).
    void load(std::function<void(bool taken)> settled);
    bool loading() const { return _load.busy(); }

    const CompanyDirectoryRows& rows() const { return _rows; }
    qint64 chosenGroupId() const { return _groupId; }
    qint64 chosenCompanyId() const { return _companyId; }
    qint64 chosenFiscalYearId() const { return _fiscalYearId; }

    QList<CompaniesYearsChoice> groupChoices() const;
    QList<CompaniesYearsChoice> companyChoices() const;
    // The years of the chosen company (all of them when it is 0), newest first.
    QList<CompaniesYearsChoice> fiscalYearChoices() const;
    std::optional<qint64> shownGroupId() const;
    std::optional<qint64> shownCompanyId() const;
    std::optional<qint64> shownFiscalYearId() const;

    // A pick; 0 when the choice was cleared. Picking a company chooses its
    // year again: the current one when it belongs to it, else its newest.
    void pickGroup(qint64 id) { _groupId = id; }
    void pickCompany(qint64 id);
    void pickFiscalYear(qint64 id) { _fiscalYearId = id; }

    CompaniesYearsApplyPlan planApply() const;
    // Stores the planned context; the notice to show, success or the failure's text.
    QString apply(const CompaniesYearsApplyPlan& plan) const;

private:
    void take(const CompaniesYearsLoad& load);

    // The years of that company (every year for 0), in list order.
    Rows yearsOf(qint64 companyId) const;

    AppUser _user;
    CompanyDirectoryRows _rows;
    qint64 _groupId = 1;
    qint64 _companyId = 1;
    qint64 _fiscalYearId = 1;
    NewestLoad _load{QStringLiteral("companies and fiscal years")};
};

}  // namespace wexa
