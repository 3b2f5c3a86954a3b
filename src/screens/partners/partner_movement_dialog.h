#pragma once

#include "screens/partners/partners_logic.h"
#include "ui/saving_dialog.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace wexa {

// Records one movement of a partner; checks nothing itself, and stays open
// until the page has saved what it holds.
class PartnerMovementDialog : public SavingDialog {
    Q_OBJECT
public:
    PartnerMovementDialog(const QString& partnerName, QWidget* parent);
    PartnerMovementValues values() const;
    QComboBox* typeField() const { return _type; }
    QWidget* channelRow() const { return _channelRow; }

private:
    void showChannel();

    QComboBox* _type;
    QLineEdit* _amount;
    QLineEdit* _date;
    QWidget* _channelRow;
    QLabel* _channelLabel;
    QComboBox* _channel;
    QPlainTextEdit* _notes;
};

}  // namespace wexa
