#pragma once

#include "screens/partners/partners_logic.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace wexa {

// Records one movement of a partner; checks nothing itself.
class PartnerMovementDialog : public QDialog {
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
