#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

class QWidget;

namespace wexa {

// Icons by Material symbol name ("lock", "warning", "refresh"), drawn from the
// Material icon font, whose ligatures turn the name into its glyph. An icon
// draws its glyph when first painted, at the ratio of the screen painted on.
class MaterialIcon {
public:
    static QString fontFamily();
    static QPixmap pixmap(const QString& name, const QColor& color, int size, qreal ratio = 1.0);
    static QIcon icon(const QString& name, const QColor& color, int size = 20);
};

// Calls `apply` now and again whenever the widget's palette changes, so icons
// drawn in a theme's colours follow a switch of theme. `apply` reads the
// colours of this widget (or the application's): at a switch the widgets'
// palettes change in no set order, and another widget's may not have yet.
void onThemeChange(QWidget* widget, std::function<void()> apply);

}  // namespace wexa
