#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "ledger/partner_service.h"
#include "support/row.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace wexa {

// The figures above the partner list, worked out from the whole list.
struct PartnerSummaryFigures {
    double activeShares = 0;  // shares of the active partners
    double netEquity = 0;     // equity of every partner, active or not
    int count = 0;
    bool sharesOverLimit = false;  // shown in red
};

// What the add or edit dialog holds; the share is the text as typed.
struct PartnerFormValues {
    std::optional<qint64> id;
    QString name;
    QString share;
    QString phone;
    QString nationalId;
    QString notes;
    bool active = true;
};

// What the movement dialog holds; the amount and date are the texts as typed.
struct PartnerMovementValues {
    QString type = QStringLiteral("CAPITAL_CONTRIBUTION");
    QString amount;
    QString date;
    QString channel = QStringLiteral("CASH");
    QString notes;
};

// One movement type of the dialog: its code, its label and, for the two
// types that move cash or bank money, the label of the channel choice.
struct PartnerMovementKind {
    QString code;
    QString label;
    QString channelLabel;  // empty: no channel choice
};

// The partners screen without its widgets: the partner list, the selection,
// the selected partner's statement over a period and the writes the screen
// asks for. Reads run on a worker and the newest request wins; an older
// answer is dropped.
class PartnersLogic : public QObject {
    Q_OBJECT
public:
    explicit PartnersLogic(AppUser user, QObject* parent = nullptr);

    const Rows& partners() const { return _partners; }
    // The selected partner's row, or nullptr.
    const Row* selected() const;
    qint64 selectedId() const { return _selectedId; }
    const std::optional<PartnerStatement>& statement() const { return _statement; }
    QDate from() const { return _from; }
    QDate to() const { return _to; }
    bool loading() const { return _loading; }
    bool statementLoading() const { return _statementLoading; }
    bool canCreate() const;
    bool canEdit() const;
    const AppUser& user() const { return _user; }

    PartnerSummaryFigures summary() const;

    // Reloads the list, keeps the selection by id (else the first row), then
    // reloads the statement quietly; `then` runs after a successful load.
    void load(std::function<void()> then = {});
    // Selects the partner of that id and reloads its statement.
    void select(qint64 partnerId);
    // Reloads the selected partner's statement; a quiet reload shows no mark.
    void loadStatement(bool silent = false);
    // Moves one end of the period (the other follows when they would cross)
    // and reloads the statement.
    void setFrom(const QDate& day);
    void setTo(const QDate& day);

    // The dialog's starting values: empty and active, or the row's.
    static PartnerFormValues formFor(const Row* row);
    // Saves after the user confirmed, reloads and selects the saved partner.
    // False (with the message shown) when refused or without permission.
    bool savePartner(const PartnerFormValues& values);
    // The form field the last refused save is about ("name", "share"), so
    // the keys can go there; empty when the refusal names none.
    QString refusedField() const { return _refusedField; }
    // Records a movement after the user confirmed, then reloads.
    bool recordMovement(qint64 partnerId, const PartnerMovementValues& values);

    // The statement as comma-separated lines; empty with no statement.
    QString statementCsv() const;

    static const QList<PartnerMovementKind>& movementKinds();
    static QString money(const QVariant& value);
    // "الحقوق: <equity>  •  نشط" under the partner's name.
    static QString partnerLine(const Row& row);
    static QString badgeText(const Row& row);
    static bool isActive(const Row& row);

signals:
    void changed();
    void message(const QString& text);

private:
    void applyList(const Rows& rows);

    AppUser _user;
    Rows _partners;
    qint64 _selectedId = 0;
    QString _refusedField;
    std::optional<PartnerStatement> _statement;
    QDate _from;
    QDate _to;
    bool _loading = false;
    bool _statementLoading = false;
    NewestLoad _listLoad{QStringLiteral("partners list")};
    NewestLoad _statementLoad{QStringLiteral("partner statement")};
};

}  // namespace wexa
