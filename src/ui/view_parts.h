#pragma once

#include <QMargins>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace wexa {

class WexaCard;

// A label in the bold weight of its font.
QLabel* boldLabel(const QString& text = {});
// A figure (an amount, a count, a percent) in bold at the start of its line in
// the page's direction. A plain label places a text by its own direction, and
// a figure has none: it would stand at the left of a right-to-left page.
QLabel* figureLabel(const QString& text = {});
// A summary card: a muted caption over its figure, both at the line's start.
WexaCard* figureCard(const QString& caption, QLabel* figure, QMargins padding = {12, 8, 12, 8});
// A form field under its caption (the theme's muted field-label style); the
// caption is the field's buddy, so its mnemonic and accessible name lead there.
QWidget* captionedField(const QString& caption, QWidget* field);
// Sets a button's look of the theme ("outlined", or empty for the filled
// default) and lays its row out again, since its size changes with the look.
void setButtonVariant(QPushButton* button, const QString& variant);

// A card around one child with the given padding, radius 12 and no shadow.
WexaCard* makePyFrame(QWidget* child, QMargins padding, QWidget* parent = nullptr);

// Sets a label's font to a pixel size (rounded) and a weight.
void setFontSize(QLabel* label, double pixels, int weight);

}  // namespace wexa
