#pragma once

#include <QDialog>
#include <QString>

class QWidget;

namespace wexa {

struct ConfirmationRequest {
    QString title;
    QString message;
    QString confirmLabel;
    bool destructive = false;
    // The widest the dialog grows for a long message.
    int maxWidth = 520;
    // The answer that declines, where the action names its own ("إلغاء" when empty).
    QString cancelLabel;
};

// How the application asks the user. Screens go through the one in force, so
// a test can put in its own and answer without a window.
class DialogPresenter {
public:
    virtual ~DialogPresenter() = default;
    // True only when the user pressed the confirm button.
    virtual bool confirm(QWidget* parent, const ConfirmationRequest& request) = 0;

    static DialogPresenter& current();
    // Puts a presenter in force (nullptr: the real dialogs); the caller keeps it.
    static void install(DialogPresenter* presenter);
};

// The presenter that shows the real dialogs.
class WidgetDialogPresenter : public DialogPresenter {
public:
    bool confirm(QWidget* parent, const ConfirmationRequest& request) override;
};

// Asks before an action that changes stored data. Call it before opening any
// transaction: it waits in a nested event loop.
bool confirmDataMutation(QWidget* parent, const QString& title, const QString& message,
                         const QString& confirmLabel, bool destructive = false);

// Sizes the dialog each time it is shown to fit inside the window it belongs
// to (less a margin of 12 on each side): `preferredWidth` wide when there is
// room, as high as its content needs at that width, centred over the window.
// Content higher than the room must sit in a scroll area of the dialog.
void fitDialogToWindow(QDialog* dialog, int preferredWidth);

}  // namespace wexa
