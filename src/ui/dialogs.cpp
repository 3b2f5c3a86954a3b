/*
 * Puts yes-or-no questions through one replaceable presenter and keeps dialogs sized to their
 * window. A question passes from confirmDataMutation to the presenter in force, which by default
 * runs a real modal dialog and turns its result into a bool. Sizing is separate: an event filter
 * attached to the dialog measures and places it again at each show event.
 */
#include "ui/dialogs.h"

#include "ui/confirmation_dialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace wexa {

namespace {

// Not owned here: an installed presenter must outlive its time in force, so put nullptr back
// before destroying it.
DialogPresenter* installedPresenter = nullptr;

class DialogFitter : public QObject {
public:
    DialogFitter(QDialog* dialog, int preferredWidth)
        : QObject(dialog), _dialog(dialog), _preferredWidth(preferredWidth) {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == _dialog && event->type() == QEvent::Show) {
            fit();
        }
        return false;
    }

private:
    void fit() {
        constexpr int kMargin = 12;
        const QWidget* host =
            _dialog->parentWidget() != nullptr ? _dialog->parentWidget()->window() : nullptr;
        QRect room = host != nullptr ? host->geometry()
                                     : QGuiApplication::primaryScreen()->availableGeometry();
        room.adjust(kMargin, kMargin, -kMargin, -kMargin);
        _dialog->setMaximumSize(room.size());
        QLayout* layout = _dialog->layout();
        // The dialog's own minimum is capped at the room because std::clamp needs a low bound no
        // higher than its high one. In a window 400 wide the room is 376, so a preferred 520
        // becomes 376.
        const int least = std::min(_dialog->minimumWidth(), room.width());
        const int width = std::clamp(_preferredWidth, least, room.width());
        int height = _dialog->sizeHint().height();
        if (layout != nullptr) {
            // Brings the layout up to date first, so the height is measured from the present
            // content.
            layout->activate();
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                 : layout->totalSizeHint().height();
        }
        height = std::min(std::max(height, _dialog->minimumHeight()), room.height());
        _dialog->resize(width, height);
        _dialog->move(room.center() - QPoint(width / 2, height / 2));
    }

    QDialog* _dialog;
    int _preferredWidth;
};

}  // namespace

DialogPresenter& DialogPresenter::current() {
    static WidgetDialogPresenter widgets;
    return installedPresenter != nullptr ? *installedPresenter : widgets;
}

void DialogPresenter::install(DialogPresenter* presenter) {
    installedPresenter = presenter;
}

bool WidgetDialogPresenter::confirm(QWidget* parent, const ConfirmationRequest& request) {
    ConfirmationDialog dialog(parent, request);
    return dialog.exec() == QDialog::Accepted;
}

void fitDialogToWindow(QDialog* dialog, int preferredWidth) {
    // The dialog is the fitter's parent and deletes it.
    new DialogFitter(dialog, preferredWidth);
}

bool confirmDataMutation(QWidget* parent, const QString& title, const QString& message,
                         const QString& confirmLabel, bool destructive) {
    return DialogPresenter::current().confirm(parent, {title, message, confirmLabel, destructive});
}

}  // namespace wexa
