#pragma once

#include "ui/flow_layout.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QString>

#include <optional>

class QAbstractButton;
class QPainter;
class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace wexa {

class WexaCard;

// Calls back when the window around a widget changes width, since several
// views follow the window's width class rather than their own room.
class WindowWidthWatcher : public QObject {
public:
    WindowWidthWatcher(QWidget* watched, std::function<void()> onChange);
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* _watched;
    QWidget* _window = nullptr;
    std::function<void()> _onChange;
};

// Enter and the keypad's Enter press the button, as Space does; for buttons
// outside dialogs, whose default button takes Enter otherwise.
void clickOnEnter(QAbstractButton* button);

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
// Left-to-right text (a day, a code, a signed number) kept whole, its minus
// in front, inside right-to-left text.
QString latinIsland(const QString& text);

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

// A card around one child with the given padding, radius 12 and no shadow.
WexaCard* makePyFrame(QWidget* child, QMargins padding, QWidget* parent = nullptr);

// A wrap of buttons; on a phone a spacing of exactly 7 becomes 5.
class PyActionWrap : public QWidget {
    Q_OBJECT
public:
    explicit PyActionWrap(QWidget* parent = nullptr,
                          FlowLayout::RunAlignment alignment = FlowLayout::RunAlignment::Start,
                          int spacing = 6, int runSpacing = 6);
    void addWidget(QWidget* widget);
    void setAlignment(FlowLayout::RunAlignment alignment);
    void setSpacings(int spacing, int runSpacing);
    FlowLayout* flow() const { return _flow; }

private:
    void update();
    FlowLayout* _flow;
    int _spacing;
    int _runSpacing;
};

// A small line of secondary text.
class PyMuted : public QLabel {
    Q_OBJECT
public:
    explicit PyMuted(const QString& text, QWidget* parent = nullptr,
                     Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter);
};

// Draws a rounded box filled with the surface colour and outlined in the
// border colour: the frame of headers, command bars and strips.
class SurfaceBox : public QWidget {
    Q_OBJECT
public:
    explicit SurfaceBox(QWidget* parent = nullptr, int radius = 9, bool alternate = false);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _radius;
    bool _alternate;
};

// The framed title bar of a page: an accent bar, an optional icon, the title
// and subtitle, and the page's actions beside them (below on narrow pages).
class PageHeader : public SurfaceBox {
    Q_OBJECT
public:
    explicit PageHeader(const QString& title, const QString& subtitle = {},
                        const QList<QWidget*>& actions = {}, const QString& icon = {},
                        QWidget* parent = nullptr);
    QString title() const;
    QString subtitle() const;
    // For a page whose subtitle follows its state.
    void setSubtitle(const QString& subtitle);
    // The actions take only the width they need, for a long subtitle.
    void giveTitleTheRoom();
    bool actionsBelow() const { return _actionsBelow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QLabel* _title;
    QLabel* _subtitle;
    PyActionWrap* _actions = nullptr;
    QHBoxLayout* _row;
    QVBoxLayout* _column;
    QWidget* _titleSide;
    QLabel* _icon = nullptr;
    QWidget* _accent;
    bool _actionsBelow = false;
    bool _titleFirst = false;
    int _laidOutWidth = -1;
};

// Commands of a page: one row from 1080 wide (leading commands filling it,
// trailing ones at its end), else one wrap of all of them.
class WexaCommandBar : public SurfaceBox {
    Q_OBJECT
public:
    explicit WexaCommandBar(const QList<QWidget*>& leading, const QList<QWidget*>& trailing = {},
                            QMargins padding = {8, 6, 8, 6}, QWidget* parent = nullptr);
    bool oneRow() const { return _oneRow; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QList<QWidget*> _leading;
    QList<QWidget*> _trailing;
    QMargins _padding;
    QHBoxLayout* _layout;
    PyActionWrap* _leadingWrap;
    PyActionWrap* _trailingWrap;
    bool _oneRow = false;
    bool _laidOut = false;
};

struct WexaSummaryItem {
    QString label;
    QString value;
    std::optional<QColor> color;
};

// A strip of label: value totals with an optional emphasised item and actions.
class WexaSummaryStrip : public SurfaceBox {
    Q_OBJECT
public:
    explicit WexaSummaryStrip(const QList<WexaSummaryItem>& items,
                              const QList<QWidget*>& actions = {},
                              std::optional<int> highlightIndex = std::nullopt,
                              QWidget* parent = nullptr);
    void setItems(const QList<WexaSummaryItem>& items);
    // The rich text of one item as drawn.
    QString itemText(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildItems();
    void relayout();

    QList<WexaSummaryItem> _items;
    std::optional<int> _highlight;
    QList<QLabel*> _labels;
    PyActionWrap* _itemWrap;
    PyActionWrap* _actions = nullptr;
    QBoxLayout* _layout;
};

}  // namespace wexa
