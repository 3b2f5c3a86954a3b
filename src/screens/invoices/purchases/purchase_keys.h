#pragma once

#include <span>

namespace wexa::purchase {

enum class PurchaseKey { None, FocusItemSearch, NewInvoice, Save, PickSupplier, FillCash };

// One key of the purchase screen: a Qt key code, with Ctrl held or not.
struct PurchaseKeyBinding {
    int key;
    bool ctrl;
    PurchaseKey action;
};
// Every key of the purchase screen, once: F-keys and Esc only without Ctrl,
// the letters only with it (by their place on the keyboard, so an Arabic
// layout works too).
std::span<const PurchaseKeyBinding> purchaseKeys();
PurchaseKey purchaseKeyFor(int key, bool ctrl);

}  // namespace wexa::purchase
