#pragma once

#include "ui/saving_dialog.h"

#include <QList>
#include <QStringList>

class QLineEdit;

namespace wexa::sales {

// A titled dialog of labelled text fields with a cancel and a save button;
// Enter saves, Esc cancels. It checks nothing: the caller's save decides,
// and a refused save keeps the fields as typed.
class TextFieldsDialog : public SavingDialog {
    Q_OBJECT
public:
    struct Field {
        QString label;
        QString initial;
    };
    TextFieldsDialog(QWidget* parent, const QString& title, const QList<Field>& fields,
                     const QString& cancelLabel, const QString& okLabel, int width);
    QStringList values() const;
    QLineEdit* field(int index) const { return _fields.value(index); }

private:
    QList<QLineEdit*> _fields;
};

}  // namespace wexa::sales
