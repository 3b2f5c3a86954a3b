#pragma once

#include <functional>

#include <QString>

#include <optional>

namespace wexa {

// A question put before a change, with the answers the action names itself.
struct OpeningQuestion {
    QString title;
    QString message;
    QString confirmLabel;
    QString cancelLabel;
    bool destructive = false;
};

// The four fields of a bank account's quick add, as typed.
struct OpeningBankEntry {
    QString name;
    QString branch;
    QString number;
    QString code;
};

// The dialogs of the opening setup, behind an interface so that its flows run
// and are tested without a window.
class OpeningDialogs {
public:
    virtual ~OpeningDialogs() = default;
    virtual bool confirm(const OpeningQuestion& question) = 0;
    // Saves the quick add's fields: true once added; a refusal (its error
    // sent) keeps the form with what was typed.
    using BankSave = std::function<bool(const OpeningBankEntry&)>;
    // The quick add's form, open until its fields are saved or it is cancelled.
    virtual void askBankAccount(const BankSave& save) = 0;
};

}  // namespace wexa
