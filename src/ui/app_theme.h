#pragma once

#include <QColor>
#include <QPalette>
#include <QPointF>
#include <QString>

class QApplication;
class QWidget;

namespace wexa {

// The colours one theme is built from.
struct ThemePalette {
    bool dark = true;
    QColor primary;
    QColor secondary;
    QColor error;
    QColor surface;
    QColor text;
    QColor muted;
    QColor background;
    QColor border;
    QColor inputFill;
    QColor tableHeading;
    // Colours of the toolkit's own parts that differ by theme.
    QColor outlinedButton;
    QColor notice;
    QColor tooltip;
    QColor tooltipText;
    QColor rowHover;
};

// The shadow under a raised card.
struct ThemeShadow {
    QColor color;
    QPointF offset;
    double blur = 0;
};

// The application's look: two palettes, the toolkit theme built from them
// (Fusion with our palette and style sheet), and the colour helpers views call
// to pick the colour that suits the theme in force where they are drawn.
class AppTheme {
public:
    static ThemePalette light();
    static ThemePalette dark();
    // "light" in any casing is the light theme; every other value is dark.
    static bool isLightCode(const QString& themeCode);
    static ThemePalette forCode(const QString& themeCode);

    static QPalette qtPalette(const ThemePalette& palette);
    static QString styleSheet(const ThemePalette& palette);
    // Fusion, the palette, the style sheet and the fonts, for every window.
    static void apply(QApplication& application, const ThemePalette& palette);
    // Text first in the interface's family, then the Arabic and Latin Noto faces.
    static QStringList fontFamilies();

    // The theme in force at a widget, told by the brightness of its palette.
    static bool isDarkAt(const QWidget* widget);
    static QColor muted(bool dark);
    static QColor surface(bool dark);
    static QColor surfaceAlt(bool dark);
    static QColor control(bool dark);
    // Light: always the border colour; dark: at the opacity held to 0.08..0.75.
    static QColor border(bool dark, double opacity = 0.18);
    static ThemeShadow pythonShadow(bool dark);
    static QColor muted(const QWidget* widget) { return muted(isDarkAt(widget)); }
    static QColor surface(const QWidget* widget) { return surface(isDarkAt(widget)); }
    static QColor surfaceAlt(const QWidget* widget) { return surfaceAlt(isDarkAt(widget)); }
    static QColor control(const QWidget* widget) { return control(isDarkAt(widget)); }
    static QColor border(const QWidget* widget, double opacity = 0.18) {
        return border(isDarkAt(widget), opacity);
    }
    static QColor primary(const QWidget* widget);
    static QColor text(const QWidget* widget);
    static QColor error() { return QColor(0xFFE85C62); }
    // Totals and amounts the eye must find first.
    static QColor amber() { return QColor(0xFFF3BE4E); }
};

}  // namespace wexa
