#pragma once

#include "db/newest_load.h"
#include "support/row.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace wexa {

class AppUser;

// The medicine card editor's values while it is open: one text per field as
// typed, and the choices. Numbers are read only when the card is saved.
struct CardEditorState {
    bool isNew = false;
    qint64 itemId = 0;
    QString itemName;
    QMap<QString, QString> fields;
    bool prescription = false;
    QString schedule = QStringLiteral("NONE");
    bool baseSale = true;
    bool stripSale = true;
    bool boxSale = true;
    QString saleUnit = QStringLiteral("BOX");
    QString purchaseUnit = QStringLiteral("BOX");

    // The initial values of a card row (or of an item without a card).
    static CardEditorState fromRow(const Row& row, bool isNew);
    QString field(const QString& key) const { return fields.value(key); }
    QString title() const;
    // "بيع " and the unit's name, for BOX, STRIP or BASE.
    QString saleChipLabel(const QString& code) const;
    // How many base units a box holds, as the dialog says under its chips.
    QString stockLine() const;
    // The map the medicine card service saves; typed numbers read "," as the
    // decimal point.
    Row toCardMap() const;

    bool operator==(const CardEditorState&) const = default;
};

// One card as the table shows it.
struct CardLine {
    QString name;
    QString generic;
    QString strength;
    QString form;
    QString packing;
    QString stock;
    bool prescription = false;
    QString reorder;
    Row row;
};

// The medicine cards tab: the list, the item picker and the card save.
class MedicineCardsLogic {
public:
    static constexpr int kLimit = 500;

    static QStringList scheduleCodes();
    static QStringList unitCodes();

    // Safe on a worker: the cards whose item name, scientific name, active
    // ingredient or barcode contains the trimmed text, by item name.
    static Rows load(const QString& search, int limit = kLimit);
    static CardLine line(const Row& row);
    static std::vector<CardLine> lines(const Rows& rows);
    // The lines of `search` read on a worker; only the newest request reaches
    // `show` or `fail` (the failure's sentence).
    void reload(const QString& search, std::function<void(const std::vector<CardLine>&)> show,
                std::function<void(const QString&)> fail);

    // Items without a card whose name or barcode contains the filter (case
    // ignored), among all of them, by name. Safe on a worker.
    static Rows itemsWithoutCard(const QString& filter, int limit = kLimit);
    // The picker's search on a worker, the newest request only.
    void searchItemsWithoutCard(const QString& filter, std::function<void(const Rows&)> show,
                                std::function<void(const QString&)> fail);
    // The editor's row for an item chosen in the picker.
    static Row newCardRow(const Row& item);

    // The refusal shown instead of the picker or the editor, empty when the
    // user may go on: a new card needs pharmacy.create, a change pharmacy.edit.
    static QString addRefusal(const AppUser& user);
    static QString editRefusal(const AppUser& user, bool isNew);
    // Saves through the medicine card service; its failures reach the caller.
    static void save(const CardEditorState& state);

private:
    NewestLoad _load{QStringLiteral("medicine cards")};
    NewestLoad _pickerLoad{QStringLiteral("card item picker")};
};

}  // namespace wexa
