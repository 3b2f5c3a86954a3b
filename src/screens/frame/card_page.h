#pragma once

#include "ui/wexa_card.h"

#include <QScrollArea>

#include <functional>

namespace wexa {

// A page that centres one card and scrolls vertically when the window is
// lower than the card; the card's width follows the window's.
class CardPage : public QScrollArea {
    Q_OBJECT
public:
    using WidthRule = std::function<int(int windowWidth)>;
    explicit CardPage(WidthRule widthRule, QWidget* parent = nullptr, bool shadow = true);
    WexaCard* card() const { return _card; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    WexaCard* _card;
    WidthRule _widthRule;
};

}  // namespace wexa
