/*
 * Builds a card with four fields and wires it both ways: each edit goes straight into
 * FirstRunAdminLogic, the button starts create(), and changed() brings the message and busy state
 * back to the card.
 */
#include "screens/frame/first_run_admin_screen.h"

#include "screens/frame/frame_texts.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace wexa {

FirstRunAdminScreen::FirstRunAdminScreen(UserCallback onAdminCreated, QWidget* parent)
    : PasswordSetupCard(parent, 120, QStringLiteral("admin_panel_settings"),
                        frame_text::kFirstRunTitle, frame_text::kFirstRunSentence),
      _logic(new FirstRunAdminLogic(
          std::move(onAdminCreated),
          [this](const QString& title, const QString& message, const QString& label) {
              // The logic asks its question through this callback, so it needs no knowledge of
              // widgets or dialogs.
              return confirmDataMutation(this, title, message, label);
          },
          this)) {
    // The name fields start from the logic's own defaults, so leaving them untouched submits
    // exactly what they show.
    QLineEdit* username = addField(frame_text::kUsername, false, _logic->username());
    QLineEdit* fullName = addField(frame_text::kFullName, false, _logic->fullName());
    QLineEdit* password = addField(frame_text::kPassword, true);
    QLineEdit* confirmation = addField(frame_text::kConfirmPassword, true);
    finish(frame_text::kCreateAdmin, Qt::AlignLeading | Qt::AlignVCenter);
    // Connected only after the fields are filled: the logic already holds those first texts.
    connect(username, &QLineEdit::textChanged, _logic, &FirstRunAdminLogic::setUsername);
    connect(fullName, &QLineEdit::textChanged, _logic, &FirstRunAdminLogic::setFullName);
    connect(password, &QLineEdit::textChanged, _logic, &FirstRunAdminLogic::setPassword);
    connect(confirmation, &QLineEdit::textChanged, _logic, &FirstRunAdminLogic::setConfirmation);
    connect(button(), &QPushButton::clicked, _logic, &FirstRunAdminLogic::create);
    connect(_logic, &FirstRunAdminLogic::changed, this,
            [this] { display(_logic->message(), _logic->busy()); });
}

}  // namespace wexa
