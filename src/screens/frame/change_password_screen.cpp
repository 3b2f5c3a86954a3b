/*
 * Builds the card for the forced password change and ties it to a ChangePasswordLogic: edits flow
 * from the fields into the logic, the button starts the save, and the logic's signal brings its
 * state back to the card.
 */
#include "screens/frame/change_password_screen.h"

#include "screens/frame/frame_texts.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace wexa {

ChangePasswordScreen::ChangePasswordScreen(const AppUser& user, UserCallback onDone,
                                           QWidget* parent)
    : PasswordSetupCard(parent, 110, QStringLiteral("lock_reset"), frame_text::kChangePasswordTitle,
                        frame_text::kChangePasswordSentence),
      _logic(new ChangePasswordLogic(
          user, std::move(onDone),
          [this](const QString& title, const QString& message, const QString& label) {
              // Runs during save(), when this screen is fully built, although the lambda is
              // created in the initializer list.
              return confirmDataMutation(this, title, message, label);
          },
          this)) {
    QLineEdit* current = addField(frame_text::kCurrentPassword, true);
    QLineEdit* replacement = addField(frame_text::kNewPassword, true);
    QLineEdit* confirmation = addField(frame_text::kConfirmNewPassword, true);
    addHint(frame_text::kPasswordRulesHint);
    finish(frame_text::kSavePassword, Qt::AlignCenter);
    // Each edit is copied at once, so save() works from the logic's own texts and never reads the
    // fields.
    connect(current, &QLineEdit::textChanged, _logic, &ChangePasswordLogic::setCurrentPassword);
    connect(replacement, &QLineEdit::textChanged, _logic, &ChangePasswordLogic::setNewPassword);
    connect(confirmation, &QLineEdit::textChanged, _logic, &ChangePasswordLogic::setConfirmation);
    connect(button(), &QPushButton::clicked, _logic, &ChangePasswordLogic::save);
    // The signal carries no detail, so message and busy state are refreshed together.
    connect(_logic, &ChangePasswordLogic::changed, this,
            [this] { display(_logic->message(), _logic->busy()); });
}

}  // namespace wexa
