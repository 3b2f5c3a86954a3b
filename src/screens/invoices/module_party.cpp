/*
 * Keeps the party given at the start and lays an optional id and name over it; the getters prefer
 * the overlay. A request from the archive clears the overlay first, so nothing of an earlier
 * correction lingers.
 */
#include "screens/invoices/module_party.h"

#include "screens/invoices/shared/sales_numbers.h"
#include "support/values.h"

namespace wexa::sales {

ModuleParty::ModuleParty(std::optional<qint64> initialPartyId, QString initialPartyName)
    : _initialPartyId(initialPartyId), _initialPartyName(std::move(initialPartyName)) {}

void ModuleParty::archiveRequest(const Row& row, bool correction) {
    _partyIdOverride.reset();
    _partyNameOverride.reset();
    if (!correction)
        return;
    // Ids below 1 and blank names set no override.
    const qint64 id = wholeNumber(row.value(QStringLiteral("entity_id")));
    if (id >= 1)
        _partyIdOverride = id;
    const QString name = toText(row.value(QStringLiteral("entity_name"))).trimmed();
    if (!name.isEmpty())
        _partyNameOverride = name;
}

std::optional<qint64> ModuleParty::id() const {
    return _partyIdOverride ? _partyIdOverride : _initialPartyId;
}

QString ModuleParty::name() const {
    return _partyNameOverride.value_or(_initialPartyName);
}

}  // namespace wexa::sales
