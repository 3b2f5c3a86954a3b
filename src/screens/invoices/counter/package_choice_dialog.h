#pragma once

#include "support/row.h"

#include <QDialog>

#include <optional>

namespace wexa::sales {

// The list of packages to sell: tapping one (or Enter on it) takes it.
class PackageChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PackageChoiceDialog(QWidget* parent, const Rows& packages);
    std::optional<Row> picked() const { return _picked; }

private:
    std::optional<Row> _picked;
};

}  // namespace wexa::sales
