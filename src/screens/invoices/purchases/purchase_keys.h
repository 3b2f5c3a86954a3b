#pragma once

namespace wexa::purchase {

enum class PurchaseKey { None, FocusItemSearch, NewInvoice, Save, PickSupplier, FillCash };
// F-keys and Esc only without Ctrl, the letters only with it (by their place
// on the keyboard, so an Arabic layout works too).
PurchaseKey purchaseKeyFor(int key, bool ctrl);

}  // namespace wexa::purchase
