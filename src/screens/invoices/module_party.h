#pragma once

#include "support/row.h"

#include <QString>

#include <optional>

namespace wexa::sales {

// The party the module's new operation preselects: the one the module was
// opened for, until the archive asks for a correction, whose document's party
// then takes its place; a cancellation request gives the first one back.
class ModuleParty {
public:
    ModuleParty() = default;
    ModuleParty(std::optional<qint64> initialPartyId, QString initialPartyName);
    // An archive row handed over for a cancellation or a correction.
    void archiveRequest(const Row& row, bool correction);
    std::optional<qint64> id() const;
    QString name() const;

private:
    std::optional<qint64> _initialPartyId;
    QString _initialPartyName;
    std::optional<qint64> _partyIdOverride;
    std::optional<QString> _partyNameOverride;
};

}  // namespace wexa::sales
