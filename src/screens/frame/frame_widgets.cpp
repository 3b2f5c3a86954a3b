#include "screens/frame/frame_widgets.h"

#include "screens/frame/card_page.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/responsive.h"
#include "ui/wexa_card.h"

#include <QAction>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPixmap>
#include <QVBoxLayout>

namespace wexa {

namespace {

// Each logo is decoded and scaled once per height: the splash, the sign-in and
// the password screens show the same few, and a start builds several of them.
// The scaled image may be made on a worker ahead of the first screen (an image
// is not tied to the interface's thread); its pixmap is made here, once.
// Premultiplied before it is scaled, as a pixmap read from the file is, so the
// pixels are those of the pixmap scaled.
QImage scaledLogoImage(const QString& asset, int height) {
    static QMutex mutex;
    static QHash<QString, QImage> scaled;
    const QString key = asset + QLatin1Char('@') + QString::number(height);
    {
        const QMutexLocker lock(&mutex);
        const auto found = scaled.constFind(key);
        if (found != scaled.constEnd()) {
            return *found;
        }
    }
    // Our own PNGs, read as such: a reader left to find the format loads
    // every image format plugin installed to ask it first.
    QImageReader reader(QStringLiteral(":/assets/images/") + asset, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (!image.isNull()) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaledToHeight(height, Qt::SmoothTransformation);
    }
    const QMutexLocker lock(&mutex);
    scaled.insert(key, image);
    return image;
}

QPixmap scaledLogo(const QString& asset, int height) {
    static QHash<QString, QPixmap> pixmaps;
    const QString key = asset + QLatin1Char('@') + QString::number(height);
    const auto found = pixmaps.constFind(key);
    if (found != pixmaps.constEnd()) {
        return *found;
    }
    const QPixmap pixmap = QPixmap::fromImage(scaledLogoImage(asset, height));
    pixmaps.insert(key, pixmap);
    return pixmap;
}

}  // namespace

void prepareLogo(const QStringList& assets, int height) {
    for (const QString& asset : assets) {
        if (!scaledLogoImage(asset, height).isNull()) {
            return;
        }
    }
}

QLabel* makeLogo(const QStringList& assets, int height, const QString& fallbackIcon) {
    auto* logo = new QLabel;
    logo->setAlignment(Qt::AlignCenter);
    for (const QString& asset : assets) {
        const QPixmap image = scaledLogo(asset, height);
        if (!image.isNull()) {
            logo->setPixmap(image);
            logo->setObjectName(QStringLiteral("logo:") + asset);
            return logo;
        }
    }
    onThemeChange(logo, [logo, fallbackIcon, height] {
        logo->setPixmap(MaterialIcon::pixmap(fallbackIcon, AppTheme::primary(logo), height));
    });
    logo->setObjectName(QStringLiteral("logo:icon"));
    return logo;
}

QLabel* makeFieldLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setBuddy(buddy);
    return label;
}

QLineEdit* makeField(const QString& placeholder, const QString& icon, bool hidden) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    if (!icon.isEmpty()) {
        QAction* action = field->addAction(QIcon(), QLineEdit::LeadingPosition);
        onThemeChange(field, [action, icon, field] {
            action->setIcon(MaterialIcon::icon(icon, AppTheme::muted(nullptr), 18));
        });
    }
    if (hidden) {
        field->setEchoMode(QLineEdit::Password);
    }
    return field;
}

QVBoxLayout* pageWith(QWidget* screen, CardPage* page) {
    auto* layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return page->card()->body();
}

}  // namespace wexa
