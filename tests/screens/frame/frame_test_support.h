#pragma once

#include "ui/dialogs.h"

#include <QList>

#include <functional>

namespace wexa::test {

// Answers confirmations in place of the dialog while it lives, and keeps what
// was asked.
class ScriptedDialogs : public DialogPresenter {
public:
    explicit ScriptedDialogs(bool answer = true);
    ~ScriptedDialogs() override;
    bool confirm(QWidget* parent, const ConfirmationRequest& request) override;

    bool answer;
    QList<ConfirmationRequest> asked;
};

// Runs the event loop until the condition holds (work on workers finishes).
bool waitUntil(const std::function<bool()>& condition);

}  // namespace wexa::test
