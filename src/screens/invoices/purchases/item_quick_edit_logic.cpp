#include "screens/invoices/purchases/item_quick_edit_logic.h"

#include "screens/invoices/purchases/purchase_texts.h"
#include "screens/invoices/shared/sales_numbers.h"
#include "support/shared_texts.h"
#include "support/values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wexa::purchase {

namespace {

QString storedText(const Row& item, const QString& column, const QString& missing) {
    const QVariant value = item.value(column);
    if (!value.isValid() || value.isNull())
        return missing;
    return toText(value);
}

// The column is REAL: a stored 12.0 opens as "12", or saving the dialog
// untouched would read it as no whole number and store 1.
QString piecesText(const Row& item) {
    const QVariant value = item.value(QStringLiteral("pieces_per_carton"));
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.typeId() == QMetaType::Double && ok && std::isfinite(number) &&
        number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(static_cast<qint64>(number));
    return storedText(item, QStringLiteral("pieces_per_carton"), QStringLiteral("1"));
}

// A price as the invoice screens read it ("," as the point, blanks around
// it ignored), or nothing when the text is blank or no number: a typo must
// never store a price of 0, at which the item would then be sold.
std::optional<double> typedPrice(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const double value = toDoubleCommaAsPoint(text, std::numeric_limits<double>::quiet_NaN());
    if (std::isnan(value))
        return std::nullopt;
    return value;
}

QString priceRefusal(const QString& label) {
    return purchase_text::kQePriceRefusal.arg(label);
}

}  // namespace

ItemQuickEditLogic::ItemQuickEditLogic(const Row& item)
    : name(storedText(item, QStringLiteral("name"), {})),
      barcode(storedText(item, QStringLiteral("barcode"), {})),
      purchasePrice(storedText(item, QStringLiteral("purchase_price"), QStringLiteral("0"))),
      salePrice(storedText(item, QStringLiteral("sale_price"), QStringLiteral("0"))),
      piecesPerCarton(piecesText(item)),
      active(storedText(item, QStringLiteral("is_active"), {}) != QStringLiteral("0")),
      _id(toInt(item.value(QStringLiteral("id")), 0)) {
    const QString stored = storedText(item, QStringLiteral("purchase_unit_name"), {});
    unit = stored.trimmed().isEmpty() ? purchase_text::kBoxUnit : stored;
}

QString ItemQuickEditLogic::title() const {
    return purchase_text::kQeTitle + QString::number(_id);
}

QStringList ItemQuickEditLogic::unitChoices() {
    return {purchase_text::kBoxUnit,  purchase_text::kStripUnit, purchase_text::kPieceUnit,
            shared_text::kCartonUnit, shared_text::kBottleUnit,  shared_text::kTubeUnit};
}

QString ItemQuickEditLogic::shownUnit() const {
    return unitChoices().contains(unit) ? unit : purchase_text::kBoxUnit;
}

std::optional<Row> ItemQuickEditLogic::result(QString* refusal, QString* refusedKey) const {
    const auto refuse = [&](const QString& text, const char* key) {
        if (refusal)
            *refusal = text;
        if (refusedKey)
            *refusedKey = QString::fromLatin1(key);
        return std::nullopt;
    };
    if (name.trimmed().isEmpty())
        return refuse(purchase_text::kQeNameRequired, "name");
    const std::optional<double> purchase = typedPrice(purchasePrice);
    if (!purchase)
        return refuse(priceRefusal(shared_text::kPurchasePrice), "purchase_price");
    const std::optional<double> sale = typedPrice(salePrice);
    if (!sale)
        return refuse(priceRefusal(shared_text::kSalePrice), "sale_price");
    // Whole pieces only, within what every reader of the column can hold.
    const qint64 pieces = sales::wholeNumber(piecesPerCarton);
    Row row;
    row.append(QStringLiteral("name"), name.trimmed());
    row.append(QStringLiteral("barcode"), barcode.trimmed());
    row.append(QStringLiteral("purchase_price"), *purchase);
    row.append(QStringLiteral("sale_price"), *sale);
    row.append(QStringLiteral("pieces_per_carton"),
               pieces > 0 ? std::min<qint64>(pieces, 2147483647) : 1);
    row.append(QStringLiteral("purchase_unit_name"), unit);
    row.append(QStringLiteral("is_active"), active ? 1 : 0);
    return row;
}

}  // namespace wexa::purchase
