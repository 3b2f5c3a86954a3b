#include "ui/icons.h"

#include <QWidget>

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QStandardPaths>

#include <mutex>

namespace wexa {

QString MaterialIcon::fontFamily() {
    return QStringLiteral("Material Icons");
}

// The icon font is installed as TrueType, WOFF and WOFF2, and the font
// database takes the copy listed last, the WOFF2 one, which is inflated at the
// first icon drawn (about 20 ms of a start). The TrueType copy, added after the
// installed fonts were read, is the one taken then: the same glyphs, read as
// they stand. Where it is not installed the listed copies serve as before.
// Pixmaps are drawn on the interface's thread only, so the font database
// changes there alone.
namespace {

void prepareIconFont() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Read first: a font added before the installed ones would be listed
        // before them, and the last one listed is the one drawn.
        QFontDatabase::families();
        const QString trueType = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation,
            QStringLiteral(
                "fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
        if (!trueType.isEmpty()) {
            QFontDatabase::addApplicationFont(trueType);
        }
    });
}

}  // namespace

QPixmap MaterialIcon::pixmap(const QString& name, const QColor& color, int size, qreal ratio) {
    prepareIconFont();
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(fontFamily());
    font.setPixelSize(size);
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    painter.setPen(color);
    // The name is Latin: left to right, so the ligature forms whatever the direction.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, name);
    return pixmap;
}

QIcon MaterialIcon::icon(const QString& name, const QColor& color, int size) {
    QIcon icon;
    icon.addPixmap(pixmap(name, color, size, 1.0));
    icon.addPixmap(pixmap(name, color, size, 2.0));
    return icon;
}

namespace {

class ThemeChangeWatcher : public QObject {
public:
    ThemeChangeWatcher(QWidget* widget, std::function<void()> apply)
        : QObject(widget), _apply(std::move(apply)) {
        widget->installEventFilter(this);
        _apply();
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            _apply();
        }
        return false;
    }

private:
    std::function<void()> _apply;
};

}  // namespace

void onThemeChange(QWidget* widget, std::function<void()> apply) {
    new ThemeChangeWatcher(widget, std::move(apply));
}

}  // namespace wexa
