#pragma once

class QWidget;

namespace wexa {

class WexaApp;

// Puts the application together: the ledger's posting hook in the generic
// repository and the main shell with its screens as the staff user's page.
// Shared by the module's entry, the screenshot tour and the tests.
void composeApplication(WexaApp& app);

// The root view as the host gets it from the module's entry: the allocator
// bounded and the interface thread's first megabytes mapped before the
// start-up's workers run, then the application built and composed.
WexaApp* composedRootView(QWidget* parent);

}  // namespace wexa
