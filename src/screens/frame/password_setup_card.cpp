/*
 * Builds a card from top to bottom in call order, each method appending its rows to the shared
 * _body column. The constructor lays down the logo and texts, then addField and addHint add rows,
 * then finish closes the card with the message line and the button. At least one field must exist
 * before finish, which reads the last one, and display may only follow finish, because the message
 * label and the button are null until then.
 */
#include "screens/frame/password_setup_card.h"

#include "screens/frame/card_page.h"
#include "screens/frame/frame_texts.h"
#include "screens/frame/frame_widgets.h"
#include "ui/busy_button.h"
#include "ui/dialogs.h"
#include "ui/responsive.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wexa {

namespace {

QFont weighted(QFont font, int pixels, QFont::Weight weight) {
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace

PasswordSetupCard::PasswordSetupCard(QWidget* parent, int logoHeight, const QString& fallbackIcon,
                                     const QString& title, const QString& sentence)
    : QWidget(parent) {
    auto* page = new CardPage(&WexaResponsive::setupCardWidth, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(page);
    _body = page->card()->body();
    _body->setSpacing(6);
    _body->addWidget(makeLogo({QStringLiteral("logo.png")}, logoHeight, fallbackIcon));
    auto* titleLabel = new QLabel(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setFont(weighted(titleLabel->font(), 19, QFont::ExtraBold));
    _body->addWidget(titleLabel);
    auto* sentenceLabel = new QLabel(sentence);
    sentenceLabel->setAlignment(Qt::AlignCenter);
    sentenceLabel->setWordWrap(true);
    sentenceLabel->setProperty("role", QStringLiteral("muted"));
    _body->addWidget(sentenceLabel);
    _body->addSpacing(4);
}

// Chains Enter from the previous field to this one. With fields A, B and C, adding B links A to B
// and adding C links B to C; C itself gets its Enter action in finish.
QLineEdit* PasswordSetupCard::addField(const QString& label, bool hidden, const QString& text) {
    QLineEdit* field = makeField(label, {}, hidden);
    field->setText(text);
    _body->addWidget(makeFieldLabel(label, field));
    _body->addWidget(field);
    if (!_fields.isEmpty()) {
        QWidget::setTabOrder(_fields.last(), field);
        QLineEdit* previous = _fields.last();
        connect(previous, &QLineEdit::returnPressed, field, [field] { field->setFocus(); });
    }
    _fields.append(field);
    return field;
}

void PasswordSetupCard::addHint(const QString& hint) {
    auto* label = new QLabel(hint);
    label->setProperty("role", QStringLiteral("muted"));
    label->setWordWrap(true);
    label->setFont(weighted(label->font(), 12, QFont::DemiBold));
    _body->addWidget(label);
}

// Call once, after the last addField: a field added later would land below the button, and Enter
// in the field before it would both press the button and move the focus.
void PasswordSetupCard::finish(const QString& buttonText, Qt::Alignment messageAlignment) {
    _message = new QLabel;
    _message->setProperty("role", QStringLiteral("error"));
    _message->setAlignment(messageAlignment);
    _message->setWordWrap(true);
    // A hidden widget takes no room in the layout, so the card has no gap until display sets a
    // text.
    _message->hide();
    _body->addWidget(_message);
    _button = new BusyButton(buttonText);
    _button->setFixedHeight(44);
    _body->addWidget(_button);
    QWidget::setTabOrder(_fields.last(), _button);
    connect(_fields.last(), &QLineEdit::returnPressed, _button, &QPushButton::click);
}

void PasswordSetupCard::display(const QString& message, bool busy) {
    _message->setText(message);
    _message->setVisible(!message.isEmpty());
    _button->setBusy(busy);
}

// Focuses the first field on the first show only; a later show leaves the focus where the user had
// it.
void PasswordSetupCard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_focused && !_fields.isEmpty()) {
        _focused = true;
        _fields.first()->setFocus();
    }
}

}  // namespace wexa
