#include "reports/report_values.h"

#include "support/money.h"
#include "support/values.h"

namespace wexa::reports {

QString fmt(const QVariant& value) {
    return value.isNull() ? QString() : toText(value);
}

double num(const QVariant& value) {
    if (value.isNull()) {
        return 0;
    }
    // A stored number is taken as it is: its text form would only be parsed back.
    switch (value.typeId()) {
        case QMetaType::Double:
            return toDouble(value);
        case QMetaType::LongLong:
        case QMetaType::Int:
            return static_cast<double>(value.toLongLong());
        default:
            break;
    }
    QString text = toText(value);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return toDouble(text);
}

QString money(double value) {
    return moneyText(value);
}

QString money(const QVariant& value) {
    return moneyText(num(value));
}

qint64 integer(const QVariant& value) {
    return value.isNull() ? 0 : toInt(value);
}

}  // namespace wexa::reports
