/*
 * Holds the partner list, the selected id, the period and the statement, and tells the screen
 * about them through changed() and message(). load() fetches the list, applyList settles the
 * selection, and loadStatement then reads the statement for that selection and period. Both reads
 * go through NewestLoad members, one for each kind, so a new list request does not displace a
 * statement request. Writes call the service directly, turn an exception into a message and a
 * false result, and start a new load() when they succeed.
 */
#include "screens/partners/partners_logic.h"

#include "ledger/owner_texts.h"
#include "screens/partners/partners_texts.h"
#include "support/copy_text.h"
#include "support/errors.h"
#include "support/money.h"
#include "support/time_text.h"
#include "support/values.h"

#include <utility>

namespace wexa {

namespace {

using namespace partners_text;

// Shares may pass 100 by what a person's typed decimals leave over.
constexpr double kShareLimit = 100.0001;

// One value of a comma-separated line: separators inside it become blanks so
// the record stays one line with its columns in place.
QString csvField(const QString& value) {
    return copiedCell(value);
}

}  // namespace

// The period starts as 1 January of the current year up to today. Nothing is read until load() is
// called.
PartnersLogic::PartnersLogic(AppUser user, QObject* parent)
    : QObject(parent),
      _user(std::move(user)),
      _from(QDate(QDate::currentDate().year(), 1, 1)),
      _to(QDate::currentDate()) {}

// The pointer leads into _partners, so it must not be kept across a reload, which replaces the
// list. An id of 0 means no selection and matches no row.
const Row* PartnersLogic::selected() const {
    for (const Row& row : _partners) {
        if (_selectedId != 0 && toInt(row.value("id")) == _selectedId) {
            return &row;
        }
    }
    return nullptr;
}

bool PartnersLogic::canCreate() const {
    return _user.hasPermission(QStringLiteral("partners.create"));
}

bool PartnersLogic::canEdit() const {
    return _user.hasPermission(QStringLiteral("partners.edit"));
}

bool PartnersLogic::isActive(const Row& row) {
    return toInt(row.value("is_active")) == 1;
}

QString PartnersLogic::money(const QVariant& value) {
    return moneyText(toDouble(value));
}

QString PartnersLogic::partnerLine(const Row& row) {
    return kEquityPrefix + money(row.value("current_balance")) + kDotSeparator +
           (isActive(row) ? kActive : kInactive);
}

// Rounded to a whole number for the badge: 33.3 becomes "33%".
QString PartnersLogic::badgeText(const Row& row) {
    return QString::number(toDouble(row.value("ownership_percent")), 'f', 0) + QLatin1Char('%');
}

PartnerSummaryFigures PartnersLogic::summary() const {
    PartnerSummaryFigures figures;
    for (const Row& row : _partners) {
        if (isActive(row)) {
            figures.activeShares += toDouble(row.value("ownership_percent"));
        }
        figures.netEquity += toDouble(row.value("current_balance"));
    }
    figures.count = static_cast<int>(_partners.size());
    // Three shares of 33.33334 add up to 100.00002 and pass; a total of 100.01 is over the limit.
    figures.sharesOverLimit = figures.activeShares > kShareLimit;
    return figures;
}

void PartnersLogic::load(std::function<void()> then) {
    _loading = true;
    emit changed();
    _listLoad.run([] { return PartnerService::instance().listPartners(); },
                  [this, then = std::move(then)](const Rows& rows) {
                      _loading = false;
                      // The order matters: applyList settles which partner is selected,
                      // loadStatement reads for that partner, and the callback runs last, so that
                      // it finds the new list and may select another row.
                      applyList(rows);
                      loadStatement(true);
                      if (then) {
                          then();
                      }
                  },
                  [this](const QString& failure) {
                      // The earlier list and selection stay as they were, and the callback is not
                      // run.
                      _loading = false;
                      emit changed();
                      emit message(kLoadFailed.arg(failure));
                  });
}

void PartnersLogic::applyList(const Rows& rows) {
    _partners = rows;
    // selected() already searches the new list here, so a partner no longer in it gives way to the
    // first row, or to 0 when the list is empty.
    if (selected() == nullptr) {
        _selectedId = _partners.isEmpty() ? 0 : toInt(_partners.first().value("id"));
    }
    emit changed();
}

void PartnersLogic::select(qint64 partnerId) {
    _selectedId = partnerId;
    emit changed();
    loadStatement(false);
}

void PartnersLogic::loadStatement(bool silent) {
    const Row* row = selected();
    if (row == nullptr) {
        // Cancelled first, so that an answer still under way cannot bring back a statement after
        // it is cleared.
        _statementLoad.cancel();
        _statement.reset();
        _statementLoading = false;
        emit changed();
        return;
    }
    if (!silent) {
        _statementLoading = true;
        emit changed();
    }
    // Copied into locals because the read runs on a worker, while the selection and period may
    // change here in the meantime.
    const qint64 partnerId = toInt(row->value("id"));
    const QDate from = _from;
    const QDate to = _to;
    _statementLoad.run(
        [from, partnerId, to] { return PartnerService::instance().statement(from, partnerId, to); },
        [this](const PartnerStatement& statement) {
            _statementLoading = false;
            _statement = statement;
            emit changed();
        },
        [this](const QString& failure) {
            // The statement held before is kept; only the loading mark ends.
            _statementLoading = false;
            emit message(kStatementFailed.arg(failure));
            emit changed();
        });
}

// An invalid day changes nothing and starts no read. If the start moves to the 20th while the end
// is the 10th, the end becomes the 20th as well, leaving a period of one day.
void PartnersLogic::setFrom(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _from = day;
    if (_from > _to) {
        _to = _from;
    }
    loadStatement(false);
}

void PartnersLogic::setTo(const QDate& day) {
    if (!day.isValid()) {
        return;
    }
    _to = day;
    // The mirror of setFrom: an end before the start pulls the start back to the same day.
    if (_to < _from) {
        _from = _to;
    }
    loadStatement(false);
}

PartnerFormValues PartnersLogic::formFor(const Row* row) {
    PartnerFormValues values;
    // The defaults have no id, which later makes savePartner treat the form as a new partner.
    if (row == nullptr) {
        return values;
    }
    values.id = toInt(row->value("id"));
    values.name = toText(row->value("name"));
    values.share = moneyText(toDouble(row->value("ownership_percent")));
    values.phone = toText(row->value("phone"));
    values.nationalId = toText(row->value("national_id"));
    values.notes = toText(row->value("notes"));
    const QVariant active = row->value("is_active");
    // A null flag counts as active, so the switch starts on.
    values.active = active.isNull() || toInt(active) == 1;
    return values;
}

bool PartnersLogic::savePartner(const PartnerFormValues& values) {
    // Changing a partner and adding one need different permissions, and the presence of an id
    // decides which applies. Without the permission it returns false and emits no message.
    if (!(values.id ? canEdit() : canCreate())) {
        return false;
    }
    qint64 savedId = 0;
    // Cleared before the attempt, so that a field named by an earlier refusal does not linger.
    _refusedField.clear();
    try {
        savedId = PartnerService::instance().savePartner(
            values.id, values.active, values.name, values.nationalId, values.notes,
            toDouble(values.share.trimmed()), values.phone);
    } catch (const std::exception& error) {
        const QString text = userText(error);
        // The field is found by comparing the whole message, so these constants must stay equal to
        // the texts the refusal carries. Any other failure leaves the field empty.
        _refusedField = text == owner_text::kNameRequired      ? QStringLiteral("name")
                        : text == owner_text::kShareOutOfRange ? QStringLiteral("share")
                                                               : QString();
        emit message(text);
        return false;
    }
    // The saved partner can be selected only once the new list has arrived, so this waits for the
    // load, while savePartner itself returns true earlier. If the id is not in the new list, the
    // selection stays as applyList left it.
    load([this, savedId] {
        for (const Row& row : _partners) {
            if (toInt(row.value("id")) == savedId) {
                select(savedId);
                return;
            }
        }
    });
    return true;
}

// Recording needs the edit permission. A failure is reported and leaves the list alone; after a
// success the whole list is reloaded, since a movement can change the balances as well as the
// statement.
bool PartnersLogic::recordMovement(qint64 partnerId, const PartnerMovementValues& values) {
    if (!canEdit()) {
        return false;
    }
    try {
        PartnerService::instance().addTransaction(values.date, values.notes, partnerId,
                                                  values.channel, values.type,
                                                  toDouble(values.amount.trimmed()), _user.id);
    } catch (const std::exception& error) {
        emit message(userText(error));
        return false;
    }
    load();
    emit message(kTransactionPosted);
    return true;
}

QString PartnersLogic::statementCsv() const {
    const Row* row = selected();
    // Needs both a selected row, for the name and share, and a loaded statement.
    if (row == nullptr || !_statement) {
        return {};
    }
    QString text;
    text += kCsvTitle + csvField(toText(row->value("name"))) + u'\n';
    text += kCsvShare + money(row->value("ownership_percent")) + QLatin1Char('%') + u'\n';
    text += kCsvPeriod + dateText(_from) + kCsvTo + dateText(_to) + u'\n';
    text += kCsvOpening + moneyText(_statement->openingBalance) + u'\n';
    text += kCsvHeader + u'\n';
    for (const Row& line : _statement->rows) {
        // Follows the column order of the table model. The date keeps only what stands before a
        // "T", which drops a time of day; a text without one is kept whole.
        const QStringList fields{
            csvField(toText(line.value("date")).section(QLatin1Char('T'), 0, 0)),
            csvField(toText(line.value("reference_type")) + kReferenceSeparator +
                     toText(line.value("reference_id"))),
            csvField(toText(line.value("description"))),
            csvField(toText(line.value("account_name"))),
            money(line.value("debit")),
            money(line.value("credit")),
            money(line.value("movement")),
            money(line.value("running_balance")),
        };
        text += fields.join(QLatin1Char(',')) + u'\n';
    }
    text += kCsvClosing + moneyText(_statement->closingBalance) + u'\n';
    return text;
}

// Built once and shared. The order is also the order in the dialog's type list, which looks up the
// channel label by position; an empty label hides the channel choice.
const QList<PartnerMovementKind>& PartnersLogic::movementKinds() {
    static const QList<PartnerMovementKind> kinds{
        {QStringLiteral("CAPITAL_CONTRIBUTION"), kContributionType, kContributionChannel},
        {QStringLiteral("WITHDRAWAL"), kWithdrawalType, kWithdrawalChannel},
        {QStringLiteral("PROFIT_DISTRIBUTION"), kProfitType, {}},
        {QStringLiteral("LOSS_ALLOCATION"), kLossType, {}},
    };
    return kinds;
}

}  // namespace wexa
