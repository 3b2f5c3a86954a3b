// The application module's entry, called by the host once its window exists.
#include "app_composition.h"
#include "screens/frame/wexa_app.h"

#include <QWidget>

// Returns the application's root view for the host's window; the host owns it.
// The view runs the start-up on a worker and shows the splash if it is slow.
extern "C" Q_DECL_EXPORT QWidget* wexa_app_root_view(QWidget* parent) {
    return wexa::composedRootView(parent);
}
