#pragma once

#include "screens/invoices/shared/invoice_save_flow.h"
#include "screens/invoices/shared/quick_create.h"
#include "support/row.h"

#include <optional>

class QString;
class QWidget;

// The real dialogs the counter and the purchase page both ask, over `parent`.
namespace wexa::invoice_dialogs {

std::optional<sales::SaveChoice> chooseSave(QWidget* parent, const QString& documentLabel);
// The picker of a customer or a supplier (`table`, searched as typed): its
// number, name, phone and balance.
std::optional<Row> pickParty(QWidget* parent, const QString& title, const QString& hint,
                             const Rows& parties, const QString& table);
// The quick add-party and add-bank-account forms; a refused save keeps the
// form open with what was typed. True when saved.
bool fillNewParty(QWidget* parent, const QString& title, const QString& nameLabel,
                  const QString& phoneLabel, const sales::SaveParty& save);
bool fillNewBankAccount(QWidget* parent, const sales::SaveBankAccount& save);

}  // namespace wexa::invoice_dialogs
