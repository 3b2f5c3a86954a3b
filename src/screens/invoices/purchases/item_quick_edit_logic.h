#pragma once

#include "support/row.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wexa::purchase {

// The quick correction of one items row from a purchase line: the fields as
// typed, and the values they give.
class ItemQuickEditLogic {
public:
    explicit ItemQuickEditLogic(const Row& item);

    QString title() const;
    // The purchase units the list offers, and the one it shows.
    static QStringList unitChoices();
    QString shownUnit() const;

    QString name;
    QString barcode;
    QString purchasePrice;
    QString salePrice;
    QString piecesPerCarton;
    // The stored name until the user picks one of the choices.
    QString unit;
    bool active = true;

    // The edited values (name, barcode, purchase_price, sale_price,
    // pieces_per_carton, purchase_unit_name, is_active), or nothing with the
    // refusal in `refusal` and the refused value's key in `refusedKey` when
    // the name is blank or a price is blank or no number: such a price is
    // never taken as 0.
    std::optional<Row> result(QString* refusal, QString* refusedKey = nullptr) const;

private:
    qint64 _id = 0;
};

}  // namespace wexa::purchase
