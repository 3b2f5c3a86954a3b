#include "ui/icons.h"

#include <QWidget>

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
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

namespace {

// The glyph at its size and at twice it, each drawn when first needed: at a
// ratio of one (every screen of most counters) only the first is, and a hidden
// button's never. The drawn pixmaps live in a plain icon, which picks among
// them, scales them and makes the disabled and active forms as Qt does for
// added pixmaps. At a ratio of one that icon takes the glyph's own size
// whatever the size asked for; at any other both sizes are drawn before it is
// asked, so it answers as it would holding both from the start.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(QString name, QColor color, int size)
        : _name(std::move(name)), _color(color), _size(size) {}

    QIconEngine* clone() const override { return new GlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("wexa.glyph"); }
    bool isNull() override { return false; }

    // The glyph's own size, fitted inside the size asked for.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize actual(_size, _size);
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in the device's pixels: the plain icon is asked in its terms.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        drawFor(scale);
        return _icon.pixmap(size / scale, scale, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        drawFor(device != nullptr ? device->devicePixelRatio() : qGuiApp->devicePixelRatio());
        _icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off) {
            return {};
        }
        return {QSize(_size, _size), QSize(_size, _size) * 2};
    }

private:
    void drawFor(qreal scale) {
        if (!_drawnOnce) {
            _drawnOnce = true;
            _icon.addPixmap(MaterialIcon::pixmap(_name, _color, _size, 1.0));
        }
        if (scale != 1.0 && !_drawnTwice) {
            _drawnTwice = true;
            _icon.addPixmap(MaterialIcon::pixmap(_name, _color, _size, 2.0));
        }
    }

    QString _name;
    QColor _color;
    int _size;
    bool _drawnOnce = false;
    bool _drawnTwice = false;
    QIcon _icon;
};

}  // namespace

QIcon MaterialIcon::icon(const QString& name, const QColor& color, int size) {
    return QIcon(new GlyphIconEngine(name, color, size));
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
