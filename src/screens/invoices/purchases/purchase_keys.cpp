/*
 * Turns key presses of the purchase screen into actions by way of one constant table. purchaseKeys
 * hands out the whole table and purchaseKeyFor searches it, so a binding added there reaches both.
 * No pair of key and Ctrl state occurs twice, so the order of the entries does not matter.
 */
#include "screens/invoices/purchases/purchase_keys.h"

#include <qnamespace.h>

#include <array>

namespace wexa::purchase {

namespace {

// The Arabic layout puts "ب", "م" and "ى" on the keys F, L and N.
constexpr std::array kPurchaseKeys{
    PurchaseKeyBinding{Qt::Key_F2, false, PurchaseKey::Save},
    PurchaseKeyBinding{Qt::Key_F10, false, PurchaseKey::Save},
    PurchaseKeyBinding{Qt::Key_F3, false, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{Qt::Key_Escape, false, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{Qt::Key_F4, false, PurchaseKey::PickSupplier},
    PurchaseKeyBinding{Qt::Key_F8, false, PurchaseKey::FillCash},
    PurchaseKeyBinding{Qt::Key_F, true, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{0x0628, true, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{Qt::Key_L, true, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{0x0645, true, PurchaseKey::FocusItemSearch},
    PurchaseKeyBinding{Qt::Key_N, true, PurchaseKey::NewInvoice},
    PurchaseKeyBinding{0x0649, true, PurchaseKey::NewInvoice},
};

}  // namespace

std::span<const PurchaseKeyBinding> purchaseKeys() {
    // The span only views the table, which lives as long as the program.
    return kPurchaseKeys;
}

PurchaseKey purchaseKeyFor(int key, bool ctrl) {
    for (const PurchaseKeyBinding& binding : kPurchaseKeys) {
        // Ctrl has to match exactly as well: plain F and Ctrl+F2 both end at None.
        if (binding.key == key && binding.ctrl == ctrl)
            return binding.action;
    }
    return PurchaseKey::None;
}

}  // namespace wexa::purchase
