/*
 * Keeps the installed ledger hook in an atomic pointer, so one thread may replace it while another
 * reads.
 */
#include "records/document_posting_hook.h"

#include <atomic>

namespace wexa {

namespace {

std::atomic<DocumentPostingHook*> installedHook{nullptr};

}  // namespace

DocumentPostingHook* DocumentPostingHook::current() {
    return installedHook.load();
}

void DocumentPostingHook::install(DocumentPostingHook* hook) {
    installedHook.store(hook);
}

}  // namespace wexa
