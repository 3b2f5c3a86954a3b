/*
 * Turns a key code and the state of Ctrl into a counter action by way of one constant table, which
 * is both handed out whole and searched here, so a listing of the keys and their handling cannot
 * drift apart.
 */
#include "screens/invoices/counter/counter_keys.h"

#include <qnamespace.h>

#include <array>

namespace wexa::sales {

namespace {

// The Arabic layout puts "ب", "ى", "ة" and "ص" on the keys F, N, M and W.
constexpr std::array kCounterKeys{
    CounterKeyBinding{Qt::Key_F2, false, CounterKey::Save},
    CounterKeyBinding{Qt::Key_F10, false, CounterKey::Save},
    CounterKeyBinding{Qt::Key_F3, false, CounterKey::FocusItemSearch},
    CounterKeyBinding{Qt::Key_F4, false, CounterKey::PickCustomer},
    CounterKeyBinding{Qt::Key_F6, false, CounterKey::HoldDraft},
    CounterKeyBinding{Qt::Key_F8, false, CounterKey::FillCash},
    CounterKeyBinding{Qt::Key_Escape, false, CounterKey::FocusScan},
    CounterKeyBinding{Qt::Key_F, true, CounterKey::FocusItemSearch},
    CounterKeyBinding{0x0628, true, CounterKey::FocusItemSearch},
    CounterKeyBinding{Qt::Key_N, true, CounterKey::NewDraft},
    CounterKeyBinding{0x0649, true, CounterKey::NewDraft},
    CounterKeyBinding{Qt::Key_M, true, CounterKey::RenameDraft},
    CounterKeyBinding{0x0629, true, CounterKey::RenameDraft},
    CounterKeyBinding{Qt::Key_W, true, CounterKey::CloseDraft},
    CounterKeyBinding{0x0635, true, CounterKey::CloseDraft},
    CounterKeyBinding{Qt::Key_Delete, true, CounterKey::ClearInvoice},
};

}  // namespace

// The view points into a table of static storage, so it stays valid for as long as the program
// runs.
std::span<const CounterKeyBinding> counterKeys() {
    return kCounterKeys;
}

CounterKey counterKeyFor(int key, bool ctrl) {
    // Both the code and the Ctrl state must match: Ctrl with 0x0628 gives FocusItemSearch, the
    // same letter without Ctrl falls through to None.
    for (const CounterKeyBinding& binding : kCounterKeys) {
        if (binding.key == key && binding.ctrl == ctrl)
            return binding.action;
    }
    return CounterKey::None;
}

}  // namespace wexa::sales
