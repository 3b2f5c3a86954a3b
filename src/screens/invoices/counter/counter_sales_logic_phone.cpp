// What the counter's narrow arrangement adds to its state: the clear that
// asks first, the item picker and the drafts sheet.
#include "screens/invoices/counter/counter_sales_logic.h"
#include "screens/invoices/counter/phone_texts.h"
#include "screens/invoices/counter/sales_drafts_logic.h"
#include "screens/invoices/shared/picker_texts.h"
#include "screens/invoices/shared/sales_numbers.h"

namespace wexa::sales {

void CounterSalesLogic::confirmClearInvoice() {
    const bool something = !_cart.isEmpty() || _selectedCustomer.has_value() ||
                           num(_inputs.cash) != 0 || num(_inputs.bank) != 0;
    if (something && !_dialogs.confirm(phone_text::kClearTitle, phone_text::kClearMessage,
                                       phone_text::kClearConfirmLabel, true))
        return;
    clearInvoice();
}

void CounterSalesLogic::openMobileItems() {
    if (_items.isEmpty() && !reload())
        return;
    const std::optional<Row> picked = _dialogs.pickItem(picker_text::kPickMedicineForSale, _items);
    if (picked)
        addItem(*picked);
}

void CounterSalesLogic::openDraftsSheet() {
    const std::optional<QString> chosen = _dialogs.chooseDraft(_drafts->sheetTiles());
    if (chosen)
        _drafts->switchTo(*chosen);
}

}  // namespace wexa::sales
