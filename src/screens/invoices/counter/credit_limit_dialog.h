#pragma once

#include <QDialog>

class QPushButton;

namespace wexa {

// A two-button warning: only the continue button answers yes.
class CreditLimitDialog : public QDialog {
    Q_OBJECT
public:
    CreditLimitDialog(QWidget* parent, const QString& title, const QString& body);
    QPushButton* continueButton() const { return _continue; }

private:
    QPushButton* _continue;
};

}  // namespace wexa
