#pragma once

#include <QFrame>
#include <QMargins>
#include <QPointer>

class QPainter;
class QVBoxLayout;

namespace wexa {

// A box in the theme's surface colour, outlined in its border colour, with its
// content inside a padding (12 becomes 8 on a phone) and an optional shadow.
class CardShadow;

class WexaCard : public QFrame {
    Q_OBJECT
public:
    explicit WexaCard(QWidget* parent = nullptr, QMargins padding = {12, 12, 12, 12},
                      int radius = 12, bool shadow = false, double borderOpacity = 0.18);
    ~WexaCard() override;
    // The column the card's content goes into.
    QVBoxLayout* body() const { return _body; }
    void setChild(QWidget* child);
    QMargins effectivePadding() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updatePadding();
    void updateShadow();
    // The card's outline as painted, fill and border, at the origin.
    void paintOutline(QPainter& painter, bool dark) const;

    // The layout is made in the constructor's body: made here, it would send
    // the card an event before the fields below it were set.
    QVBoxLayout* _body = nullptr;
    QMargins _padding;
    int _radius;
    bool _shadow;
    double _borderOpacity;
    // Drawn under the card by its parent's paint from one blurred image made
    // per size and theme, so a repaint inside the card does not blur it again.
    QPointer<CardShadow> _shadowView;
};

}  // namespace wexa
