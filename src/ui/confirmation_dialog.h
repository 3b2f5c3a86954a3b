#pragma once

#include "ui/dialogs.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QWidget;

namespace wexa {

// The confirmation dialog itself: right to left whatever the language, a
// warning icon when destructive, else a question icon; Enter presses the
// confirm button, Escape cancels, and only the confirm button answers yes.
class ConfirmationDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmationDialog(QWidget* parent, const ConfirmationRequest& request);
    QPushButton* confirmButton() const { return _confirm; }
    QPushButton* cancelButton() const { return _cancel; }
    QString iconName() const { return _iconName; }

private:
    QPushButton* _confirm;
    QPushButton* _cancel;
    QString _iconName;
};

}  // namespace wexa
