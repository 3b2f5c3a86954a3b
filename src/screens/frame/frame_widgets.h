#pragma once

#include <QStringList>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace wexa {

class CardPage;

// The logo image by asset name, scaled to the height; when it cannot be
// loaded, the fallback asset, then the Material icon.
QLabel* makeLogo(const QStringList& assets, int height, const QString& fallbackIcon);
// Decodes and scales the first of the assets that loads, for a later makeLogo;
// may be called on any thread.
void prepareLogo(const QStringList& assets, int height);
// A muted bold label placed above its field.
QLabel* makeFieldLabel(const QString& text, QWidget* buddy);
// A text field with an optional Material icon at its start.
QLineEdit* makeField(const QString& placeholder, const QString& icon, bool hidden = false);
// Fills the screen with the card page; the card's body, for the screen's content.
QVBoxLayout* pageWith(QWidget* screen, CardPage* page);

}  // namespace wexa
