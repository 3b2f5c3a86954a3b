#include "ui/icons.h"

#include <QWidget>

#include <QEvent>
#include <QFont>
#include <QPainter>

namespace wexa {

QString MaterialIcon::fontFamily() {
    return QStringLiteral("Material Icons");
}

QPixmap MaterialIcon::pixmap(const QString& name, const QColor& color, int size, qreal ratio) {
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
