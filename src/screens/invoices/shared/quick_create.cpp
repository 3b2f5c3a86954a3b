/*
 * Runs the quick additions of a customer, a supplier or a bank account from an invoice screen.
 * Each one checks the permission first, then hands the dialogs a save callback that confirms,
 * writes and reports whether the form may close. The new record reaches the caller through a local
 * optional that the callback fills, so the dialogs must run the callback before their fill method
 * returns. Exceptions thrown while writing are caught inside the callback and turned into a
 * notice.
 */
#include "screens/invoices/shared/quick_create.h"

#include "db/app_database.h"
#include "records/generic_repository.h"
#include "records/table_registry.h"
#include "screens/invoices/shared/quick_create_texts.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "ui/ui_texts.h"

namespace wexa::sales {
namespace {

// Everything that differs between the two kinds of party. partyTexts fills it by position and
// every field is a QString, so a changed order would still compile but show or run the wrong text.
struct PartyTexts {
    QString permission, refused, title, nameLabel, confirmLabel, message, confirmTitle, failed,
        table, readBack;
};

// A kind other than Customer gets the supplier set.
PartyTexts partyTexts(PartyKind kind) {
    if (kind == PartyKind::Customer)
        return {QStringLiteral("customers.create"),
                quick_create_text::kNoCustomerPermission,
                quick_create_text::kAddCustomerTitle,
                quick_create_text::kCustomerName,
                quick_create_text::kAddCustomerConfirm,
                quick_create_text::kAddCustomerMessage,
                quick_create_text::kAddCustomerConfirmTitle,
                quick_create_text::kAddCustomerFailed,
                QStringLiteral("customers"),
                QStringLiteral("SELECT * FROM customers WHERE id=? LIMIT 1")};
    return {QStringLiteral("suppliers.create"),
            quick_create_text::kNoSupplierPermission,
            quick_create_text::kAddSupplierTitle,
            quick_create_text::kSupplierName,
            quick_create_text::kAddSupplierConfirm,
            quick_create_text::kAddSupplierMessage,
            quick_create_text::kAddSupplierConfirmTitle,
            quick_create_text::kAddSupplierFailed,
            QStringLiteral("suppliers"),
            QStringLiteral("SELECT * FROM suppliers WHERE id=? LIMIT 1")};
}

}  // namespace

// The default for dialogs that cannot keep a form open: it asks once, and a cancelled form returns
// false without calling `save`. A refused save also returns false, with no second question.
bool QuickCreateDialogs::fillNewParty(const QString& title, const QString& nameLabel,
                                      const QString& phoneLabel, const SaveParty& save) {
    const std::optional<NewPartyInput> input = askNewParty(title, nameLabel, phoneLabel);
    return input && save(*input);
}

bool QuickCreateDialogs::fillNewBankAccount(const SaveBankAccount& save) {
    const std::optional<NewBankAccountInput> input = askNewBankAccount();
    return input && save(*input);
}

std::optional<Row> quickAddParty(PartyKind kind, const AppUser& user, QuickCreateDialogs& dialogs,
                                 const Notify& notify) {
    const PartyTexts texts = partyTexts(kind);
    // Checked before the form opens, so a refused user types nothing in vain.
    if (!user.hasPermission(texts.permission)) {
        notify(texts.refused);
        return std::nullopt;
    }
    // A blank name or a declined confirmation keeps the form open with what
    // was typed, as does a refused insert (its reason noticed over the form).
    std::optional<Row> created;
    dialogs.fillNewParty(
        texts.title, texts.nameLabel, shared_text::kPhone, [&](const NewPartyInput& input) {
            // The trimmed name is the one tested, confirmed and stored: "  Ali " is saved as
            // "Ali", and a name of spaces counts as blank.
            const QString name = input.name.trimmed();
            if (name.isEmpty())
                return false;
            if (!dialogs.confirm(texts.confirmTitle, texts.message.arg(name), texts.confirmLabel,
                                 false))
                return false;
            const QString phone = input.phone.trimmed();
            try {
                const qint64 id = GenericRepository::instance().insert(
                    TableRegistry::byName(texts.table),
                    Row{{QStringLiteral("name"), name},
                        {QStringLiteral("phone"), phone.isEmpty() ? QStringLiteral("0") : phone},
                        {QStringLiteral("balance"), 0.0}});
                // Reads the row back by its new id, so the caller gets it as the database holds it
                // and not only the three values written here.
                const Rows rows = AppDatabase::instance().rawQuery(texts.readBack, {id});
                // When no row comes back the form still closes, but the result is none.
                if (!rows.isEmpty())
                    created = rows.first();
                return true;
            } catch (const std::exception& error) {
                notify(texts.failed.arg(userText(error)));
                return false;
            }
        });
    // The result rests on `created` alone; what fillNewParty returned is not used.
    return created;
}

std::optional<PaymentAccountOption> showCreateBankAccountDialog(const AppUser& user,
                                                                QuickCreateDialogs& dialogs,
                                                                const Notify& notify) {
    if (!PaymentAccountsService::canManage(user)) {
        notify(quick_create_text::kNoBankPermission);
        return std::nullopt;
    }
    std::optional<PaymentAccountOption> created;
    dialogs.fillNewBankAccount([&](const NewBankAccountInput& input) {
        const QString shownName =
            input.name.trimmed().isEmpty() ? quick_create_text::kNewBankName : input.name.trimmed();
        if (!dialogs.confirm(ui_text::kAddBankConfirmTitle,
                             quick_create_text::kCreateBankMessage.arg(shownName),
                             ui_text::kAddBankConfirmLabel, false))
            return false;
        try {
            // Assigned only when the service returns; if it throws, `created` stays empty, the
            // reason is noticed and the form stays open.
            created = PaymentAccountsService::instance().createBankAccount(
                input.code, input.details, input.name, user.id);
            return true;
        } catch (const std::exception& error) {
            notify(ui_text::kAddBankFailed.arg(userText(error)));
            return false;
        }
    });
    return created;
}

}  // namespace wexa::sales
