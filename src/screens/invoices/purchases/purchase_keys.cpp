#include "screens/invoices/purchases/purchase_keys.h"

#include <qnamespace.h>

namespace wexa::purchase {

PurchaseKey purchaseKeyFor(int key, bool ctrl) {
    if (!ctrl) {
        switch (key) {
            case Qt::Key_F2:
            case Qt::Key_F10:
                return PurchaseKey::Save;
            case Qt::Key_F3:
            case Qt::Key_Escape:
                return PurchaseKey::FocusItemSearch;
            case Qt::Key_F4:
                return PurchaseKey::PickSupplier;
            case Qt::Key_F8:
                return PurchaseKey::FillCash;
            default:
                return PurchaseKey::None;
        }
    }
    // The Arabic layout puts these letters on the keys F, L and N.
    switch (key) {
        case Qt::Key_F:
        case 0x0628:
        case Qt::Key_L:
        case 0x0645:
            return PurchaseKey::FocusItemSearch;
        case Qt::Key_N:
        case 0x0649:
            return PurchaseKey::NewInvoice;
        default:
            return PurchaseKey::None;
    }
}

}  // namespace wexa::purchase
