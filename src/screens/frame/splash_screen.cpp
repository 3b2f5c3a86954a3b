/*
 * Fills a card with the logo, a progress bar and the loading line, all built once in the
 * constructor. Nothing here tracks the start-up or ends the splash; that is left to its owner.
 */
#include "screens/frame/splash_screen.h"

#include "screens/frame/app_root_logic.h"
#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/frame_widgets.h"
#include "ui/app_theme.h"

#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace wexa {

// arg puts the company name in the text's place marker.
QString loadingLine(const QString& company) {
    return frame_text::kLoading.arg(company);
}

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent) {
    // The card stops growing at 420, reached from a width of 440.
    auto* page = new CardPage([](int width) { return std::min(420, width - 20); }, this);
    QVBoxLayout* body = pageWith(this, page);
    body->setSpacing(14);
    // The logo sits on a white ground in both themes.
    _logo = makeLogo({QStringLiteral("logo.png")}, 120, QStringLiteral("local_pharmacy"));
    _logo->setStyleSheet(QStringLiteral("background: white; border-radius: 10px; padding: 8px;"));
    body->addWidget(_logo);
    auto* bar = new QProgressBar;
    // An equal minimum and maximum of 0 make Qt show a busy animation instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    body->addWidget(bar);
    _text = new QLabel(loadingLine(AppRootLogic::title()));
    _text->setProperty("role", QStringLiteral("muted"));
    _text->setAlignment(Qt::AlignCenter);
    _text->setWordWrap(true);
    QFont font = _text->font();
    font.setBold(true);
    _text->setFont(font);
    body->addWidget(_text);
}

}  // namespace wexa
