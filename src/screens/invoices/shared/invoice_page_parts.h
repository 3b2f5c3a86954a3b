#pragma once

#include <memory>

class QLineEdit;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace wexa {
class WexaCard;

// A number field of the invoice screens: only the digits, "." and "," pass.
QLineEdit* invoiceNumberField(const QString& value, int width = 0);

}  // namespace wexa

// What the counter's page and the purchase page are both built from, so that
// they start, scroll and look alike.
namespace wexa::invoice_page {

// The dialogs the caller gave (tests answer them), else the page's own
// widget dialogs, kept alive in `own`.
template <class WidgetDialogs, class Dialogs>
Dialogs& givenOrOwnDialogs(Dialogs* given, std::unique_ptr<Dialogs>& own, QWidget* page) {
    if (given != nullptr)
        return *given;
    own = std::make_unique<WidgetDialogs>(page);
    return *own;
}

// The page's scroll area, edge to edge in the page's column. It takes the
// height it is given and scrolls inside it: asking for its content's height
// would make the shell's page taller than its room on a narrow or low window
// (the module's header would scroll away), and a frame around it would grow
// it to that height.
struct PageScroll {
    QScrollArea* scroll;
    // The page's column, for what stays in view under the scroll.
    QVBoxLayout* column;
};
PageScroll scrollingPage(QWidget* page);

// The card a region of the page sits in.
WexaCard* regionCard(QWidget* child, int padding = 10);

}  // namespace wexa::invoice_page
