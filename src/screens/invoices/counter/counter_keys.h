#pragma once

#include <span>

namespace wexa::sales {

// The page keys of the counter.
enum class CounterKey {
    None,
    Save,
    FocusItemSearch,
    PickCustomer,
    HoldDraft,
    FillCash,
    FocusScan,
    NewDraft,
    RenameDraft,
    CloseDraft,
    ClearInvoice,
};

// One key of the counter: a Qt key code, with Ctrl held or not.
struct CounterKeyBinding {
    int key;
    bool ctrl;
    CounterKey action;
};
// Every key of the counter, once. Function keys and Esc act only without
// Ctrl, the letters and Delete only with it; Shift and Alt change nothing.
std::span<const CounterKeyBinding> counterKeys();
// The action of `key`; letters count by their place on the keyboard, so an
// Arabic layout's letter on the F key is F.
CounterKey counterKeyFor(int key, bool ctrl);

}  // namespace wexa::sales
