#pragma once

#include "support/row.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace wexa {

// The questions the archive asks; tests answer them without windows.
class ArchiveDialogs {
public:
    virtual ~ArchiveDialogs() = default;
    virtual std::optional<QString> askDeleteReason(QWidget* parent, const Row& row) = 0;
    // The reason form kept open until `remove` deletes the invoice with the
    // reason typed (a declined confirmation or a refused deletion keeps the
    // reason); true once deleted. By default asked once, tried once.
    using DeleteWithReason = std::function<bool(const QString& reason)>;
    virtual bool deleteWithReason(QWidget* parent, const Row& row, const DeleteWithReason& remove) {
        const std::optional<QString> reason = askDeleteReason(parent, row);
        return reason && remove(*reason);
    }
    virtual bool askCancel(QWidget* parent, const Row& row) = 0;
    virtual bool askCorrection(QWidget* parent, const Row& row) = 0;
    virtual void copyText(const QString& text) = 0;
};

}  // namespace wexa
