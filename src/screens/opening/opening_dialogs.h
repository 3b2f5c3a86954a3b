#pragma once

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
    // The quick add's fields, or none when it was cancelled.
    virtual std::optional<OpeningBankEntry> askBankAccount() = 0;
};

}  // namespace wexa
