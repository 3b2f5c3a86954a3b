#pragma once

#include "screens/vouchers/voucher_history_logic.h"
#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace wexa {

// The dialogs of the vouchers screens, behind one interface so that tests can
// answer them without a window.
class VoucherDialogs {
public:
    virtual ~VoucherDialogs() = default;
    // The party chosen in the picker of that kind, or none.
    virtual std::optional<Row> pickParty(QWidget* parent, const QString& kind,
                                         const QString& title) = 0;
    // The reason of a write-off, trimmed and not empty, or none.
    virtual std::optional<QString> askReason(QWidget* parent) = 0;
    // The reason form kept open until `writeOff` writes the voucher off with
    // the reason typed (a declined confirmation or a refusal keeps the
    // reason); true once written off. By default asked once, tried once.
    using WriteOff = std::function<bool(const QString& reason)>;
    virtual bool writeOffWithReason(QWidget* parent, const WriteOff& writeOff) {
        const std::optional<QString> reason = askReason(parent);
        return reason && writeOff(*reason);
    }
    // Saves the edit dialog's values with the reason: true once saved; a
    // declined confirmation or a refusal keeps the dialog with what was typed.
    using EditSave = std::function<bool(const VoucherEditForm& values)>;
    // The edit dialog, open until `save` took its values or it is cancelled;
    // true once saved.
    virtual bool editVoucher(QWidget* parent, const QString& title, const VoucherEditForm& start,
                             const EditSave& save) = 0;

    static VoucherDialogs& current();
    // Puts dialogs in force (nullptr: the real ones); the caller keeps them.
    static void install(VoucherDialogs* dialogs);
};

}  // namespace wexa
