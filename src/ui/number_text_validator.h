#pragma once

#include <QRegularExpressionValidator>

class QLineEdit;

namespace wexa {

// The filter of a number field: what is typed on an Arabic keyboard layout
// (the digits ٠-٩, the decimal separator "٫", the thousands separator "٬")
// is put in its Latin form as it is typed (see latinNumberText), then checked
// against `allowed`, which names the Latin characters the field takes. The
// field therefore holds only the Latin form, and its own reader reads it.
class NumberTextValidator : public QRegularExpressionValidator {
    Q_OBJECT
public:
    NumberTextValidator(const QRegularExpression& allowed, QObject* parent);
    State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
};

// For a number field that filters nothing else: what is typed on an Arabic
// layout is put in its Latin form, anything else is kept for the field's
// reader to judge.
void acceptArabicDigits(QLineEdit* field);

}  // namespace wexa
