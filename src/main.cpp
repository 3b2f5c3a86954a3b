// The application module's entry, called by the host once its window exists.
#include "app_composition.h"
#include "screens/frame/wexa_app.h"
#include "support/freed_memory.h"

#include <QWidget>

// Returns the application's root view for the host's window; the host owns it.
// The view runs the start-up on a worker and shows the splash if it is slow.
extern "C" Q_DECL_EXPORT QWidget* wexa_app_root_view(QWidget* parent) {
    // Before the start-up's workers run; what the interface's thread
    // allocates up to the sign-in's paint, its window's backing store with it.
    wexa::boundAllocatorArenas();
    wexa::prefaultArena(std::size_t{8} << 20);
    auto* app = new wexa::WexaApp(parent);
    wexa::composeApplication(*app);
    return app;
}
