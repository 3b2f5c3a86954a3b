/*
 * Gives the application its look in a light and a dark variant. A theme code selects a
 * ThemePalette, and apply turns that palette into a QPalette for what Qt paints itself and into a
 * style sheet made from a template with colour names filled in. A proxy style over Fusion handles
 * the item view details that the two do not cover. Code that paints by hand asks for single
 * colours, and the dark or light choice is then worked out from the lightness of the window colour
 * in force, not from a remembered theme code. The palette must therefore be applied before those
 * answers match the theme.
 */
#include "ui/app_theme.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace wexa {

namespace {

// Opaque colours become #rrggbb, others rgba() with alpha from 0 to 255: the light theme's row
// hover, primary at 0.055, gives rgba(8,127,145,14). Neither form contains a percent sign, so a
// value already put into the sheet cannot be mistaken for a name by a later replacement.
QString css(const QColor& color) {
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : QStringLiteral("rgba(%1,%2,%3,%4)")
                                      .arg(color.red())
                                      .arg(color.green())
                                      .arg(color.blue())
                                      .arg(color.alpha());
}

// The colour is taken by value, so the caller's own stays as it was. alpha runs from 0 (clear) to
// 1 (opaque).
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// Primary laid over the surface as one solid colour: a fill painted twice
// where the view's parts overlap stays the same colour.
QColor over(const QColor& surface, const QColor& primary, double alpha) {
    // Moves each channel from the surface towards the primary by the share alpha. White under the
    // light primary (8, 127, 145) at 0.12 gives red 255 - 29.64 = 225, green 240 and blue 242.
    const auto mix = [alpha](int under, int top) {
        return static_cast<int>(std::lround(under + (top - under) * alpha));
    };
    return {mix(surface.red(), primary.red()), mix(surface.green(), primary.green()),
            mix(surface.blue(), primary.blue())};
}

// Fusion with two changes to item views. The focused cell has no Fusion
// focus frame: the frame shades the text area apart from the check box and
// the indent, splitting the current line in three; the sheet's ring shows
// the focus. Check boxes are drawn in the theme's colours: Fusion outlines
// them in a shade of the window colour, all but invisible in the dark theme.
class AppStyle : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the Fusion style passed to it, so nothing here deletes it.
    AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // A style may be asked to draw without a widget, so the pointer is tested before inherits
        // is called. inherits also matches subclasses, which covers tables, trees and lists.
        if (element == PE_FrameFocusRect && widget != nullptr &&
            widget->inherits("QAbstractItemView")) {
            // The sheet rings the focused cell; Fusion's own focus frame
            // would shade the text area apart from the rest of the line.
            return;
        }
        if (element != PE_IndicatorItemViewItemCheck) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The style holds no theme of its own: it reads the window colour, which qtPalette sets to
        // the theme's background. The two backgrounds have a lightness of about 247 and 18, far on
        // either side of 128, so check boxes follow a theme change at the next repaint.
        const bool dark = option->palette.color(QPalette::Window).lightness() < 128;
        const ThemePalette theme = dark ? AppTheme::dark() : AppTheme::light();
        // The box is square and at most 16 pixels, whatever the shape of the space offered. The
        // pixel taken off below leaves room for the outline, which straddles the edge: a 20 by 18
        // space gives a box of 15, a 12 by 18 space one of 11.
        const int side = std::min({option->rect.width(), option->rect.height(), 16});
        QRectF box(0, 0, side - 1, side - 1);
        box.moveCenter(QRectF(option->rect).center());
        // State_NoChange is the partly checked state. It shares the filled box with the checked
        // state; the mark drawn further down tells them apart.
        const bool on = (option->state & (State_On | State_NoChange)) != 0;
        // The view goes on painting with the same painter, so the pen, brush, opacity and render
        // hint changed here must be undone by the restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so that the box and its mark fade together.
        if ((option->state & State_Enabled) == 0) {
            painter->setOpacity(0.45);
        }
        painter->setPen(QPen(on ? theme.primary : theme.muted, 1.5));
        painter->setBrush(on ? theme.primary : theme.inputFill);
        painter->drawRoundedRect(box, 3.5, 3.5);
        if (on) {
            painter->setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            QPainterPath mark;
            // The points are fractions of the box, so the tick scales with it. In a box of 15 it
            // runs from (3.6, 7.8) down to (6.45, 10.65) and up to (11.55, 4.5).
            if ((option->state & State_On) != 0) {
                mark.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
                mark.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.71);
                mark.lineTo(box.left() + box.width() * 0.77, box.top() + box.height() * 0.30);
            } else {
                // Partly checked: a level bar through the middle, inset by 26 percent on both
                // sides.
                mark.moveTo(box.left() + box.width() * 0.26, box.center().y());
                mark.lineTo(box.right() - box.width() * 0.26, box.center().y());
            }
            painter->drawPath(mark);
        }
        painter->restore();
    }
};

// The application's style sheet with a %name in place of each colour.
// Sizes follow the compact desktop layout: controls 36 high, corners 9.
// Buttons name their text alignment: without it the toolkit draws a right
// to left button's text at the far end from its centred icon, which on a
// wide button leaves the two apart. A focused button's wider ring comes out
// of its padding: the toolkit keeps the size a button was laid out at, so a
// ring that grew outward would cut the label of the button with the focus.
constexpr char kSheetTemplate[] = R"(
QWidget#wexaRoot, QWidget#wexaPage { background: %background; }
QToolTip { background: %tooltip; color: %tooltipText; border: none; border-radius: 6px;
           padding: 4px 6px; font-size: 11.5px; font-weight: 600; }
QLineEdit, QComboBox, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QDateEdit {
    background: %inputFill; color: %text; border: 1px solid %border; border-radius: 9px;
    padding: 0px 9px; min-height: 36px; selection-background-color: %primary;
    lineedit-password-character: 8226; }
QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus,
QDoubleSpinBox:focus, QDateEdit:focus { border: 1.35px solid %primary; }
QLineEdit[error="true"] { border: 1px solid %error; }
QLineEdit:disabled, QComboBox:disabled { color: %disabledText; }
QComboBox::drop-down { border: none; background: transparent; width: 24px;
    subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { width: 10px; height: 10px; }
QComboBox QAbstractItemView { background: %surface; color: %text; border: 1px solid %border;
    selection-background-color: %rowHover; selection-color: %text; }
QPushButton { border-radius: 9px; min-height: 36px; padding: 0px 11px; font-size: 13px;
    font-weight: 800; background: %primary; color: white; border: none; text-align: center; }
QPushButton:hover { background: %primaryHover; }
QPushButton:disabled { background: %primaryDisabled; color: rgba(255,255,255,170); }
QPushButton:focus { outline: none; border: 2px solid %focusRing; padding: 0px 9px; }
QPushButton[checkable="true"] { background: %outlined; color: %text; border: 1px solid %border;
    padding: 0px 10px; font-size: 12.8px; font-weight: 700; }
QPushButton[checkable="true"]:hover { background: %rowHover; }
QPushButton[checkable="true"]:checked { background: %checkedFill; color: %checkedText;
    border: 1.35px solid %primary; font-weight: 800; }
QPushButton[checkable="true"]:focus { border: 2px solid %focusRing; padding: 0px 9px; }
QPushButton[checkable="true"]:disabled { color: %disabledText; }
QPushButton[variant="outlined"] { background: %outlined; color: %text; border: 1px solid %border;
    padding: 0px 10px; font-size: 12.8px; font-weight: 700; }
QPushButton[variant="outlined"]:focus { border: 1.35px solid %primary; padding: 0px 10px; }
QPushButton[variant="text"] { background: transparent; color: %primary; border: none;
    border-radius: 6px; padding: 0px 10px; font-size: 12.8px; font-weight: 700; }
QPushButton[variant="text"]:hover { background: %rowHover; }
QPushButton[variant="text"]:focus { border: 1.35px solid %primary; padding: 0px 9px; }
QPushButton[variant="nav"] { background: transparent; color: %text; border: none;
    text-align: left; padding: 0px 10px; font-size: 13px; font-weight: 700; }
QPushButton[variant="nav"]:hover { background: %rowHover; }
QPushButton[variant="navOpen"] { text-align: left; padding: 0px 10px; }
QPushButton[variant="nav"], QPushButton[variant="navOpen"] { min-height: 0px; }
QPushButton[variant="nav"]:focus, QPushButton[variant="navOpen"]:focus {
    border: 2px solid %focusRing; padding: 0px 8px; }
QPushButton[variant="navOpen"]:checked { background: %primary; color: white; border: none; }
QPushButton[variant="navOpen"]:checked:focus { border: 2px solid %focusRing; }
QToolButton { background: transparent; border: none; border-radius: 9px; min-width: 34px;
    min-height: 34px; max-width: 38px; max-height: 38px; color: %iconFg; }
QToolButton:hover { background: %rowHover; }
QToolButton:focus { border: 1.35px solid %primary; }
QLineEdit QToolButton { min-width: 0px; min-height: 0px; border: none; border-radius: 0px; }
QCheckBox { color: %text; spacing: 6px; }
QCheckBox:focus { background: %rowHover; border-radius: 6px; }
QTabBar::tab { color: %muted; font-size: 12.5px; font-weight: 700; padding: 8px 12px;
    border: none; border-bottom: 2px solid transparent; background: transparent; }
QTabBar::tab:selected { color: %primary; font-weight: 800; border-bottom: 2px solid %primary; }
QTabWidget::pane { border-top: 1px solid %border; }
QHeaderView::section { background: %tableHeading; color: %text; font-size: 12.8px;
    font-weight: 800; border: none; border-bottom: 1px solid %border; padding: 6px 8px; }
QTableView, QTreeView, QListView { background: %surface; color: %text; gridline-color: %border;
    border: 1px solid %border; border-radius: 9px; font-size: 12.8px; font-weight: 600;
    selection-background-color: %rowHover; selection-color: %text; }
QTableView::item:hover, QTreeView::item:hover, QListView::item:hover { background: %rowHover; }
QTableView::item:selected, QTreeView::item:selected, QListView::item:selected {
    background: %rowSelected; color: %text; }
QTreeView::branch:selected { background: %rowSelected; }
QTableView:focus, QTreeView:focus, QListView:focus { border: 1.35px solid %primary; }
QTableView::item:focus, QTreeView::item:focus, QListView::item:focus {
    border: 1.35px solid %focusRing; }
QDialog { background: %surface; border: 1px solid %border; border-radius: 12px; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 6px; margin: 0; }
QScrollBar::handle { background: %scrollThumb; border-radius: 3px; min-height: 24px;
    min-width: 24px; }
QScrollBar::handle:hover { background: %scrollThumbHover; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QProgressBar { background: %border; border: none; border-radius: 2px; max-height: 4px; }
QProgressBar::chunk { background: %primary; border-radius: 2px; }
QLabel { color: %text; background: transparent; }
QLabel[role="muted"] { color: %muted; }
QLabel[role="fieldLabel"] { color: %muted; font-size: 12.5px; font-weight: 700; }
QLabel[role="message"] { font-weight: 700; }
QLabel[role="error"] { color: %error; font-weight: 700; }
)";

// The colour put in place of each %name of the template; a name that begins
// another (%primary, %primaryHover) comes after it.
QList<std::pair<QString, QString>> sheetColours(const ThemePalette& p) {
    // Hover moves away from the background's direction of glare in both themes: lighter(112)
    // raises the colour's HSV value by 12 percent, while darker(110) divides it by 1.1.
    const QColor primaryHover = p.dark ? p.primary.lighter(112) : p.primary.darker(110);
    // Each name used in the template needs an entry here, or it stays in the sheet as raw text and
    // its rule loses the colour. A new name that extends an existing one goes above the shorter
    // name.
    return {
        {QStringLiteral("%background"), css(p.background)},
        {QStringLiteral("%tooltipText"), css(p.tooltipText)},
        {QStringLiteral("%tooltip"), css(p.tooltip)},
        {QStringLiteral("%inputFill"), css(p.inputFill)},
        {QStringLiteral("%text"), css(p.text)},
        {QStringLiteral("%border"), css(p.border)},
        {QStringLiteral("%primaryHover"), css(primaryHover)},
        {QStringLiteral("%checkedFill"), css(withAlpha(p.primary, p.dark ? 0.30 : 0.16))},
        {QStringLiteral("%checkedText"), css(p.dark ? p.text : p.primary.darker(115))},
        {QStringLiteral("%primaryDisabled"), css(withAlpha(p.primary, 0.45))},
        {QStringLiteral("%primary"), css(p.primary)},
        {QStringLiteral("%error"), css(p.error)},
        {QStringLiteral("%disabledText"), css(withAlpha(p.text, 0.38))},
        {QStringLiteral("%surface"), css(p.surface)},
        {QStringLiteral("%rowHover"), css(p.rowHover)},
        {QStringLiteral("%rowSelected"), css(over(p.surface, p.primary, p.dark ? 0.24 : 0.12))},
        {QStringLiteral("%focusRing"), css(p.dark ? p.secondary : p.text)},
        {QStringLiteral("%outlined"), css(p.outlinedButton)},
        {QStringLiteral("%iconFg"), css(withAlpha(p.text, 0.88))},
        {QStringLiteral("%muted"), css(p.muted)},
        {QStringLiteral("%tableHeading"), css(p.tableHeading)},
        {QStringLiteral("%scrollThumbHover"), css(withAlpha(p.primary, 0.6))},
        {QStringLiteral("%scrollThumb"), css(withAlpha(p.muted, 0.34))},
    };
}

}  // namespace

// The leading FF of these numbers is an alpha byte, which QColor's constructor from a QRgb
// ignores, so the colours come out opaque. A translucent colour has to go through withAlpha, as
// rowHover does.
ThemePalette AppTheme::light() {
    ThemePalette p;
    p.dark = false;
    p.primary = QColor(0xFF087F91);
    p.secondary = QColor(0xFF0EA5B7);
    // Both themes take the same error colour.
    p.error = error();
    p.surface = QColor(0xFFFFFFFF);
    p.text = QColor(0xFF172033);
    p.muted = QColor(0xFF667085);
    p.background = QColor(0xFFF5F7FA);
    p.border = QColor(0xFFD8E0E8);
    p.inputFill = QColor(0xFFFFFFFF);
    p.tableHeading = QColor(0xFFF0F3F7);
    p.outlinedButton = QColor(0xFFFFFFFF);
    p.notice = QColor(0xFF263746);
    p.tooltip = QColor(0xFF243447);
    p.tooltipText = QColor(0xFFFFFFFF);
    // Derived from primary, so it must come after primary is set.
    p.rowHover = withAlpha(p.primary, 0.055);
    return p;
}

// Fills the same fields as light(); a field added to one needs a value in the other. Some of these
// colours are repeated as literals in muted, surface and control below and have to be changed
// there too.
ThemePalette AppTheme::dark() {
    ThemePalette p;
    p.dark = true;
    p.primary = QColor(0xFF0FA7B8);
    p.secondary = QColor(0xFF52C8D4);
    p.error = error();
    p.surface = QColor(0xFF0F1B2A);
    p.text = QColor(0xFFF5F8FB);
    p.muted = QColor(0xFF9FB0C2);
    p.background = QColor(0xFF08111D);
    p.border = QColor(0xFF2A3C50);
    p.inputFill = QColor(0xFF0B1725);
    p.tableHeading = QColor(0xFF142438);
    p.outlinedButton = QColor(0xFF101E2E);
    p.notice = QColor(0xFF1D2B3B);
    p.tooltip = QColor(0xFFE8EEF5);
    p.tooltipText = QColor(0xFF172033);
    p.rowHover = withAlpha(p.primary, 0.09);
    return p;
}

// Case is ignored but blanks are not: "Light" matches, " light" does not.
bool AppTheme::isLightCode(const QString& themeCode) {
    return themeCode.toLower() == QStringLiteral("light");
}

// Dark is the default: an empty or unknown code ends up there as well.
ThemePalette AppTheme::forCode(const QString& themeCode) {
    return isLightCode(themeCode) ? light() : dark();
}

QPalette AppTheme::qtPalette(const ThemePalette& p) {
    QPalette palette;
    const QColor onPrimary(Qt::white);
    // Active and inactive windows get the same colours, so a window does not change its look when
    // it loses the focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, p.background);
        palette.setColor(group, QPalette::WindowText, p.text);
        palette.setColor(group, QPalette::Base, p.inputFill);
        palette.setColor(group, QPalette::AlternateBase, p.tableHeading);
        palette.setColor(group, QPalette::Text, p.text);
        palette.setColor(group, QPalette::Button, p.surface);
        palette.setColor(group, QPalette::ButtonText, p.text);
        palette.setColor(group, QPalette::Highlight, p.primary);
        palette.setColor(group, QPalette::HighlightedText, onPrimary);
        palette.setColor(group, QPalette::ToolTipBase, p.tooltip);
        palette.setColor(group, QPalette::ToolTipText, p.tooltipText);
        palette.setColor(group, QPalette::PlaceholderText, withAlpha(p.muted, 0.82));
        palette.setColor(group, QPalette::Link, p.primary);
        // White cannot get lighter, so in the light theme this stays white; the dark surface gives
        // a visibly brighter edge.
        palette.setColor(group, QPalette::Light, p.surface.lighter(130));
        palette.setColor(group, QPalette::Midlight, p.border);
        palette.setColor(group, QPalette::Mid, p.border);
        palette.setColor(group, QPalette::Dark, p.border.darker(130));
        palette.setColor(group, QPalette::Shadow, Qt::black);
    }
    // The same 0.38 as %disabledText in the style sheet. Change both together, or disabled text
    // will differ between widgets coloured by the sheet and those coloured by the palette.
    const QColor disabledText = withAlpha(p.text, 0.38);
    palette.setColor(QPalette::Disabled, QPalette::Window, p.background);
    palette.setColor(QPalette::Disabled, QPalette::Base, p.inputFill);
    palette.setColor(QPalette::Disabled, QPalette::Button, p.surface);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, p.primary);
    return palette;
}

QString AppTheme::styleSheet(const ThemePalette& p) {
    // The template is read as Latin-1, so it has to stay plain ASCII: a UTF-8 character typed into
    // it would come out as several wrong ones.
    QString sheet = QString::fromLatin1(kSheetTemplate);
    // Replacement is plain text search in list order. If %primary were handled first,
    // %primaryHover would become "#087f91Hover" in the light theme, which is not a colour.
    for (const auto& [name, value] : sheetColours(p)) {
        sheet.replace(name, value);
    }
    return sheet;
}

// Listed in order of preference: Qt takes the first family that is installed and looks in the
// later ones for characters it lacks.
QStringList AppTheme::fontFamilies() {
    QStringList families{QStringLiteral("Noto Sans Arabic"), QStringLiteral("Noto Sans"),
                         QStringLiteral("DejaVu Sans")};
#if defined(Q_OS_WIN)
    families.prepend(QStringLiteral("Segoe UI"));
#endif
    // Elsewhere Segoe UI is never installed, and a family asked for first and
    // missing costs a sort of every installed font at each new size and weight
    // before the next one is taken: the same face is drawn without it.
    return families;
}

// Can be called again to switch themes: the style is installed on the first call, while the font,
// palette and sheet are set on each. The flag is not synchronised, and Qt expects these calls on
// the GUI thread.
void AppTheme::apply(QApplication& application, const ThemePalette& palette) {
    // Once: behind a style sheet the style in force no longer tells its name.
    static bool fusionSet = false;
    if (!fusionSet) {
        fusionSet = true;
        // QApplication takes ownership of the style, so it is not deleted here.
        QApplication::setStyle(new AppStyle);
    }
    // Starts from the current application font, so properties other than the families and the size
    // are kept.
    QFont font = QApplication::font();
    font.setFamilies(fontFamilies());
    font.setPixelSize(14);  // body text 13.5, rounded to the pixel
    QApplication::setFont(font);
    // AppStyle and isDarkAt judge the theme by this palette. Changing the sheet alone would leave
    // check boxes and hand-painted parts in the previous theme.
    QApplication::setPalette(qtPalette(palette));
    application.setStyleSheet(styleSheet(palette));
}

// With no widget the application's palette decides. A widget given a palette of its own is judged
// by that one, so the answer can differ from the theme of the application.
bool AppTheme::isDarkAt(const QWidget* widget) {
    const QPalette palette = widget != nullptr ? widget->palette() : QApplication::palette();
    return palette.color(QPalette::Window).lightness() < 128;
}

// Takes the theme as a flag, so code that already knows it, for instance from isDarkAt, gets the
// colour without a whole palette being built.
QColor AppTheme::muted(bool dark) {
    return dark ? QColor(0xFF9FB0C2) : QColor(0xFF667085);
}

QColor AppTheme::surface(bool dark) {
    return dark ? QColor(0xFF0F1B2A) : QColor(0xFFFFFFFF);
}

QColor AppTheme::surfaceAlt(bool dark) {
    return dark ? QColor(0xFF132236) : QColor(0xFFF9FAFB);
}

QColor AppTheme::control(bool dark) {
    return dark ? QColor(0xFF0B1725) : QColor(0xFFFFFFFF);
}

QColor AppTheme::border(bool dark, double opacity) {
    if (!dark) {
        return QColor(0xFFD8E0E8);
    }
    return withAlpha(QColor(0xFF32445A), std::clamp(opacity, 0.08, 0.75));
}

// Black at three times the strength in the dark theme, 0.24 against 0.08, because a faint shadow
// hardly shows on a dark background.
ThemeShadow AppTheme::pythonShadow(bool dark) {
    return {withAlpha(Qt::black, dark ? 0.24 : 0.08), QPointF(0, 8), 20};
}

// Reads the colour from the full palette, so it needs no literal of its own and follows a change
// in light() or dark(). The palette is built anew on each call; a paint loop does better to keep
// the result.
QColor AppTheme::primary(const QWidget* widget) {
    return isDarkAt(widget) ? dark().primary : light().primary;
}

QColor AppTheme::text(const QWidget* widget) {
    return isDarkAt(widget) ? dark().text : light().text;
}

}  // namespace wexa
