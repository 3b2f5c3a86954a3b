#include "screens/frame/frame_widgets.h"

#include "screens/frame/card_page.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/responsive.h"
#include "ui/wexa_card.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace wexa {

namespace {

// Each logo is decoded and scaled once per height: the splash, the sign-in and
// the password screens show the same few, and a start builds several of them.
QPixmap scaledLogo(const QString& asset, int height) {
    static QHash<QString, QPixmap> scaled;
    const QString key = asset + QLatin1Char('@') + QString::number(height);
    const auto found = scaled.constFind(key);
    if (found != scaled.constEnd()) {
        return *found;
    }
    QPixmap image(QStringLiteral(":/assets/images/") + asset);
    if (!image.isNull()) {
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    }
    scaled.insert(key, image);
    return image;
}

}  // namespace

void prepareLogo(const QStringList& assets, int height) {
    for (const QString& asset : assets) {
        if (!scaledLogo(asset, height).isNull()) {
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
