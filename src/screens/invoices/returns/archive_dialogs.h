#pragma once

#include "support/row.h"

#include <QString>

#include <optional>

class QWidget;

namespace wexa {

// The questions the archive asks; tests answer them without windows.
class ArchiveDialogs {
public:
    virtual ~ArchiveDialogs() = default;
    virtual std::optional<QString> askDeleteReason(QWidget* parent, const Row& row) = 0;
    virtual bool askCancel(QWidget* parent, const Row& row) = 0;
    virtual bool askCorrection(QWidget* parent, const Row& row) = 0;
    virtual void copyText(const QString& text) = 0;
};

}  // namespace wexa
