#pragma once

#include "access/app_user.h"
#include "db/newest_load.h"
#include "support/row.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace wexa {

// What the screen's creator gives the form: a party and a type to start with.
struct VoucherPresets {
    QString entityType;
    qint64 entityId = 0;
    QString entityName;
    QString voucherType;
};

// The weekday of a typed date: the first 10 characters read as YYYY-MM-DD,
// "—" when they do not read as a date.
QString weekdayOf(const QString& dateText);
// The label of a voucher type, party kind, payment method or employee
// payment type code; the code itself when it has none.
QString voucherCodeLabel(const QString& code);

// The new receipt or payment voucher form: its fields, the checks of a save in
// their order, the confirmation text, the description and the row it stores.
class VoucherFormLogic {
public:
    // The local date and time; the form reads it through here only.
    using Clock = std::function<QDateTime()>;

    VoucherFormLogic(AppUser user, const VoucherPresets& presets, const QDate& today);
    // Starts on the clock's day.
    VoucherFormLogic(AppUser user, const VoucherPresets& presets, Clock clock);

    // --- state, as the fields show it
    QString voucherType = QStringLiteral("RECEIPT");
    QString entityType = QStringLiteral("CUSTOMER");
    QString paymentMethod = QStringLiteral("CASH");
    QString employeePayType = QStringLiteral("ADVANCE");
    qint64 nextNumber = 1;
    qint64 partyId = 0;
    QString partyName;
    QString date;
    QString paid = QStringLiteral("0");
    QString discount = QStringLiteral("0");
    QString otherName;
    QString chequeNo;
    QString chequeBank;
    QString chequeDue;
    QString notes;
    bool loading = false;
    bool saving = false;

    const AppUser& user() const { return _user; }
    bool canCreate() const;

    // Sets the type; false when it was the type already (nothing to do).
    bool setMode(const QString& type);
    void setEntityType(const QString& kind);
    void choose(const Row& party);
    bool employeeChoiceShown() const;
    bool isCheque() const { return paymentMethod == QLatin1String("CHEQUE"); }

    // A typed amount: digits and one "." at most; anything else counts as 0.
    static double amountOf(const QString& text);
    double paidValue() const { return amountOf(paid); }
    double discountValue() const { return amountOf(discount); }

    QString headerLine() const;
    QString balanceLine() const;
    QString saveLabel() const;
    bool saveEnabled() const { return !saving && canCreate(); }
    QString entityLabel() const { return voucherCodeLabel(entityType); }
    QString pickTitle() const;

    // The first failing check of a save, in the form's order; none when it may go on.
    std::optional<QString> check() const;
    QString confirmationText() const;
    QString composedDescription() const;
    // The row the save stores, stamped with the time of saving.
    Row voucherRow(const QTime& now) const;
    // Empties what a save or "تفريغ" empties; the type and the kind stay.
    void clear(const QDate& today);

    // --- reads and the save, safe on a worker (a reader connection)
    static qint64 readNextNumber();
    // The party of that kind and id in the current company, when it exists.
    static std::optional<Row> partyById(const QString& kind, qint64 id);
    // Every party of that kind whose name or phone contains the text, by name.
    static Rows searchParties(const QString& kind, const QString& text);
    static QString partyNameOf(const Row& row);
    static QString partyExtraOf(const Row& row);
    // Keeps the preset party only when it exists.
    void applyPresetParty(const std::optional<Row>& found);
    // Stores the row through the repository, which posts it; the number stored.
    qint64 save(const QTime& now) const;

    // --- the form's own reads and its save. Reads run on a worker, the newest
    // wins; `onChanged` runs whenever the state the fields show has changed.
    std::function<void()> onChanged;
    QDate today() const { return _clock().date(); }
    // The next number and the preset party; until they are read the form
    // keeps the number 1 and the preset.
    void load();
    void readNumber();
    // The save the person confirmed: stored, or the notice why not.
    struct SaveOutcome {
        bool saved = false;
        QString notice;
        QDate day;  // the day of the save, for the next voucher
    };
    SaveOutcome commitSave();
    // After a stored save: the form empties for the next voucher and reads its
    // number. The voucher is committed already, so nothing here may fail it.
    void startNextVoucher(const QDate& day);

private:
    void changed() const;

    AppUser _user;
    Clock _clock;
    NewestLoad _startLoad{QStringLiteral("voucher form")};
    NewestLoad _numberLoad{QStringLiteral("next voucher number")};
};

}  // namespace wexa
