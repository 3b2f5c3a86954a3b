/*
 * Lays out a title row, the failure's text in a read-only box, a retry button and a footnote. The
 * text box is sized from the error's line count and kept left to right whatever the application's
 * direction. A click on retry only calls the given callback; the screen itself does not change.
 */
#include "screens/frame/startup_error_screen.h"

#include "screens/frame/app_root_logic.h"
#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/frame_widgets.h"
#include "ui/app_theme.h"
#include "ui/icons.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa {

QString startupTitle(const QString& company) {
    return frame_text::kStartupFailed.arg(company);
}

StartupErrorScreen::StartupErrorScreen(const QString& error, std::function<void()> retry,
                                       QWidget* parent)
    : QWidget(parent) {
    // Follows the given width less 20 pixels until the cap of 640, reached at 660.
    auto* page = new CardPage([](int width) { return std::min(640, width - 20); }, this);
    QVBoxLayout* body = pageWith(this, page);
    body->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(MaterialIcon::pixmap(QStringLiteral("error"), QColor(0xFFF97316), 28));
    _title = new QLabel(startupTitle(AppRootLogic::title()));
    _title->setWordWrap(true);
    QFont titleFont = _title->font();
    titleFont.setPixelSize(21);
    titleFont.setWeight(QFont::Black);
    _title->setFont(titleFont);
    titleRow->addWidget(icon);
    titleRow->addSpacing(8);
    titleRow->addWidget(_title, 1);
    body->addLayout(titleRow);

    auto* cause = new QLabel(frame_text::kErrorWhileBinding);
    cause->setProperty("role", QStringLiteral("muted"));
    cause->setWordWrap(true);
    QFont causeFont = cause->font();
    causeFont.setBold(true);
    cause->setFont(causeFont);
    body->addWidget(cause);

    _error = new QPlainTextEdit(error);
    _error->setReadOnly(true);
    // Must follow setReadOnly, which resets these flags; this adds selection by keyboard, so the
    // text can be copied without a mouse.
    _error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _error->setLayoutDirection(Qt::LeftToRight);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(12);
    _error->setFont(mono);
    _error->setMaximumHeight(220);
    // One more than the line breaks, so an error without any counts as one line. Lines wrapped by
    // the box's width are not counted.
    const int lines = static_cast<int>(error.count(QLatin1Char('\n'))) + 1;
    // Needs the font set above, as it uses its line spacing. With a spacing of 15, 3 lines give 32
    // + 45 = 77, while 13 lines give 227 and are cut to 220; the rest scrolls.
    _error->setFixedHeight(std::min(220, 32 + lines * _error->fontMetrics().lineSpacing()));
    // The widget's direction alone does not fix the paragraphs, so the document's default option
    // also pins them to left to right and left aligned.
    QTextOption option = _error->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    _error->document()->setDefaultTextOption(option);
    body->addWidget(_error);

    _retry = new QPushButton(MaterialIcon::icon(QStringLiteral("refresh"), Qt::white, 18),
                             frame_text::kRetry);
    connect(_retry, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    body->addWidget(_retry);

    auto* footnote =
        new QLabel(frame_text::kNothingDeleted + QLatin1Char(' ') + frame_text::kDetailsInConsole);
    footnote->setProperty("role", QStringLiteral("muted"));
    footnote->setWordWrap(true);
    QFont small = footnote->font();
    small.setPixelSize(12);
    footnote->setFont(small);
    body->addWidget(footnote);
}

QString StartupErrorScreen::titleText() const {
    return _title->text();
}

QString StartupErrorScreen::errorText() const {
    return _error->toPlainText();
}

}  // namespace wexa
