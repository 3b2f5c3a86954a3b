/*
 * Makes a push button and registers a callback for theme changes that builds its icon again, since
 * a finished icon keeps the colour it was drawn with.
 */
#include "screens/reports/report_widgets.h"

#include "ui/app_theme.h"
#include "ui/icons.h"

#include <QPushButton>

namespace wexa::report_widgets {

QPushButton* iconButton(const QString& text, const QString& icon, QWidget* owner) {
    auto* button = new QPushButton(text);
    onThemeChange(owner, [button, icon, owner] {
        button->setIcon(MaterialIcon::icon(icon, AppTheme::text(owner), 18));
    });
    return button;
}

}  // namespace wexa::report_widgets
