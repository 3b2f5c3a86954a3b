/*
 * Shows a greeting and a sign-out button on a centred card column. The page does not close itself
 * on a click; it only calls the callback it was given, and whoever owns the page replaces it.
 */
#include "screens/frame/signed_in_page.h"

#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "ui/icons.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <mutex>
#include <utility>

namespace wexa {

SignedInPage::SignedInPage(const AppUser& user, std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent) {
    // Leaves 20 pixels of the given width free, up to a cap of 480: 400 gives 380, while 500 and
    // more give 480.
    auto* page = new CardPage([](int width) { return std::min(480, width - 20); }, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);
    QVBoxLayout* body = page->card()->body();
    body->setSpacing(14);
    const QString prefix =
        user.isCustomer() ? frame_text::kCustomerSignedInAs : frame_text::kSignedInAs;
    _greeting = new QLabel(prefix + user.displayName());
    _greeting->setAlignment(Qt::AlignCenter);
    _greeting->setWordWrap(true);
    QFont font = _greeting->font();
    font.setPixelSize(17);
    font.setWeight(QFont::ExtraBold);
    _greeting->setFont(font);
    body->addWidget(_greeting);
    _signOut = new QPushButton(MaterialIcon::icon(QStringLiteral("logout"), Qt::white, 18),
                               frame_text::kSignOut);
    // The connection owns the callback, which must not be empty, since calling an empty
    // std::function throws.
    connect(_signOut, &QPushButton::clicked, this,
            [onLogout = std::move(onLogout)] { onLogout(); });
    body->addWidget(_signOut);
}

QString SignedInPage::greeting() const {
    return _greeting->text();
}

}  // namespace wexa
