#include "ui/number_text_validator.h"

#include "support/typed_numbers.h"

#include <QLineEdit>

namespace wexa {

NumberTextValidator::NumberTextValidator(const QRegularExpression& allowed, QObject* parent)
    : QRegularExpressionValidator(allowed, parent) {}

QValidator::State NumberTextValidator::validate(QString& input, int& position) const {
    // The cursor stays after the same character: a dropped separator before
    // it moves it back by one.
    const QString before = latinNumberText(input.left(position));
    input = before + latinNumberText(input.mid(position));
    position = static_cast<int>(before.size());
    return QRegularExpressionValidator::validate(input, position);
}

void NumberTextValidator::fixup(QString& input) const {
    input = latinNumberText(input);
}

void acceptArabicDigits(QLineEdit* field) {
    static const QRegularExpression anything(QStringLiteral(".*"));
    field->setValidator(new NumberTextValidator(anything, field));
}

}  // namespace wexa
