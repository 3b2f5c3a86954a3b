#pragma once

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
// `key` is a Qt key code; letters count by their place on the keyboard, so
// an Arabic layout's letter on the F key is F. Function keys and Esc act only
// without Ctrl, the letters and Delete only with it; Shift and Alt change nothing.
CounterKey counterKeyFor(int key, bool ctrl);

}  // namespace wexa::sales
