#include "screens/invoices/counter/counter_keys.h"

#include <qnamespace.h>

namespace wexa::sales {

CounterKey counterKeyFor(int key, bool ctrl) {
    if (!ctrl) {
        switch (key) {
            case Qt::Key_F2:
            case Qt::Key_F10:
                return CounterKey::Save;
            case Qt::Key_F3:
                return CounterKey::FocusItemSearch;
            case Qt::Key_F4:
                return CounterKey::PickCustomer;
            case Qt::Key_F6:
                return CounterKey::HoldDraft;
            case Qt::Key_F8:
                return CounterKey::FillCash;
            case Qt::Key_Escape:
                return CounterKey::FocusScan;
            default:
                return CounterKey::None;
        }
    }
    // The Arabic layout puts these letters on the keys F, N, M and W.
    switch (key) {
        case Qt::Key_F:
        case 0x0628:
            return CounterKey::FocusItemSearch;
        case Qt::Key_N:
        case 0x0649:
            return CounterKey::NewDraft;
        case Qt::Key_M:
        case 0x0629:
            return CounterKey::RenameDraft;
        case Qt::Key_W:
        case 0x0635:
            return CounterKey::CloseDraft;
        case Qt::Key_Delete:
            return CounterKey::ClearInvoice;
        default:
            return CounterKey::None;
    }
}

}  // namespace wexa::sales
