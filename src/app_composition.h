#pragma once

namespace wexa {

class WexaApp;

// Puts the application together: the ledger's posting hook in the generic
// repository and the main shell with its screens as the staff user's page.
// Shared by the module's entry, the screenshot tour and the tests.
void composeApplication(WexaApp& app);

}  // namespace wexa
