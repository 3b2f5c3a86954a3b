#include "screens/frame/frame_widgets.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/responsive.h"
#include "ui/wexa_card.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace wexa {

CardPage::CardPage(WidthRule widthRule, QWidget* parent, bool shadow)
    : QScrollArea(parent),
      _card(new WexaCard(nullptr, {22, 16, 22, 16}, 12, shadow)),
      _widthRule(std::move(widthRule)) {
    setObjectName(QStringLiteral("wexaPage"));
    setFrameShape(QFrame::NoFrame);
    // The page around the card is no Tab stop; the card's controls are.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(10, 8, 10, 8);
    rows->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(_card);
    row->addStretch(1);
    rows->addLayout(row);
    rows->addStretch(1);
    setWidget(content);
}

void CardPage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    _card->setFixedWidth(_widthRule(window()->width()));
}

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
