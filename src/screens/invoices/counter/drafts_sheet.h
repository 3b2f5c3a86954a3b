#pragma once

#include "screens/invoices/counter/counter_sales_logic.h"
#include "ui/bottom_sheet.h"

#include <QList>

#include <optional>

namespace wexa {

// The phone's drafts sheet: 62 % of the window's height, kept between 300
// and 520; a click on a tile closes it with that draft.
class DraftsSheet : public BottomSheet {
    Q_OBJECT
public:
    DraftsSheet(QWidget* anchor, const QList<sales::DraftTile>& tiles);
    QSize sizeHint() const override;
    std::optional<QString> chosen() const { return _chosen; }

private:
    int _height = 300;
    std::optional<QString> _chosen;
};

}  // namespace wexa
