/*
 * Builds the widgets that views share: cards with a shadow, action wraps, a page header, a command
 * bar, a summary strip and small label and button helpers. Cards, wraps and command bars ask
 * WexaResponsive for their sizes again through a WindowWidthWatcher, since the window can change
 * while the widget's own size does not. The header, the bar and the strip end their constructors
 * with relayout() and run it again on resize. A card's shadow is a separate widget under the same
 * parent, kept in step through updateShadow().
 */
#include "ui/shared_views.h"

#include "support/mixed_text.h"
#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/responsive.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <functional>

// The blur of Qt's own drop shadow effect (exported by Qt Widgets), so the
// cached shadow looks as the effect's did.
void qt_blurImage(QPainter* painter, QImage& image, qreal radius, bool quality, bool alphaOnly,
                  int transposed);

namespace wexa {

namespace {

// A card's rounded face and border over `card`.
void paintCardOutline(QPainter& painter, const QRect& card, int radius, bool dark,
                      double borderOpacity) {
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // A pen 1 wide is centred on its path, so the inset of half a pixel puts the whole stroke on
    // pixels inside the card.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, AppTheme::surface(dark));
    painter.setPen(QPen(AppTheme::border(dark, borderOpacity), 1));
    painter.drawPath(path);
}

void setFontSize(QLabel* label, double pixels, int weight) {
    QFont font = label->font();
    // setPixelSize() takes whole pixels, so the half added before the cut rounds: 11.5 becomes 12
    // and 10.5 becomes 11.
    font.setPixelSize(static_cast<int>(pixels + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
}

// Clicks its button when Enter is pressed on it. It is an event filter owned by the button, so the
// two are destroyed together and the caller of clickOnEnter() keeps no pointer.
class EnterClicks : public QObject {
public:
    explicit EnterClicks(QAbstractButton* button) : QObject(button), _button(button) {
        button->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, which must not count as a held key;
        // Ctrl+Enter or Shift+Enter still passes through to the button.
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            others == Qt::NoModifier && _button->isEnabled()) {
            _button->click();
            return true;
        }
        return false;
    }

private:
    QAbstractButton* _button;
};

}  // namespace

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

namespace {

// A bold figure whose side follows the layout direction. The constructor sets the side once, since
// LayoutDirectionChange arrives only for later changes, and changeEvent() sets it again.
class FigureLabel : public QLabel {
public:
    explicit FigureLabel(const QString& text) : QLabel(text) {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        followDirection();
    }

protected:
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange)
            followDirection();
    }

private:
    // At the top: a card stretched to the height of its row keeps the
    // figure right under its caption.
    void followDirection() {
        // AlignAbsolute keeps Qt from mirroring left and right itself; without it the side picked
        // here could be swapped back.
        setAlignment(Qt::AlignAbsolute | Qt::AlignTop |
                     (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    }
};

}  // namespace

QLabel* figureLabel(const QString& text) {
    return new FigureLabel(text);
}

WexaCard* figureCard(const QString& caption, QLabel* figure, QMargins padding) {
    auto* card = new WexaCard(nullptr, padding);
    card->body()->addWidget(new PyMuted(caption));
    card->body()->addWidget(figure);
    return card;
}

QWidget* captionedField(const QString& caption, QWidget* field) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* label = new QLabel(mixedText(caption));
    label->setProperty("role", QStringLiteral("fieldLabel"));
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    return cell;
}

void setButtonVariant(QPushButton* button, const QString& variant) {
    if (button->property("variant").toString() == variant)
        return;
    button->setProperty("variant", variant.isEmpty() ? QVariant() : QVariant(variant));
    // Qt does not look at style sheet rules again when a property changes; unpolish and polish
    // make it do so. The size hint can change with them, so the button and its row must measure
    // again.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->updateGeometry();
    if (QWidget* row = button->parentWidget()) {
        row->updateGeometry();
        if (row->layout())
            row->layout()->invalidate();
    }
}

QString latinIsland(const QString& text) {
    return isolatedRun(text);
}

void clickOnEnter(QAbstractButton* button) {
    new EnterClicks(button);
}

// The watcher is a child of the watched widget and goes with it. The constructor does not call
// onChange, so the owner has to set its first layout itself.
WindowWidthWatcher::WindowWidthWatcher(QWidget* watched, std::function<void()> onChange)
    : QObject(watched), _watched(watched), _onChange(std::move(onChange)) {
    watched->installEventFilter(this);
}

// Follows two objects: Show and ParentChange of the watched widget, when its window may be another
// one, and Resize of that window. Both end in onChange, and false lets the event go on to its
// receiver.
bool WindowWidthWatcher::eventFilter(QObject* object, QEvent* event) {
    const QEvent::Type type = event->type();
    if (object == _watched && (type == QEvent::Show || type == QEvent::ParentChange)) {
        QWidget* window = _watched->window();
        if (window != _window) {
            if (_window != nullptr) {
                _window->removeEventFilter(this);
            }
            _window = window;
            if (_window != _watched) {
                _window->installEventFilter(this);
            }
        }
        _onChange();
    } else if (object == _window && type == QEvent::Resize) {
        _onChange();
    }
    return false;
}

// The shadow is a sibling of the card, because a child would be clipped to the card's own
// rectangle. follow() sets the place and the key, and paintEvent() makes the image when it finds
// none.
class CardShadow : public QWidget {
public:
    explicit CardShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Places the shadow under the card. Its image is made at the next paint
    // when the card's size or the theme has changed, so the sizes a card
    // passes through while it is laid out cost nothing.
    void follow(const WexaCard* card, const ThemeShadow& shadow, int radius,
                std::function<void(QPainter&, const QRect&)> paintOutline) {
        const QRect cardRect(QPoint(0, 0), card->size());
        _offset = shadow.offset.toPoint();
        const int blur = qCeil(shadow.blur);
        // Card and shadow together, in the card's coordinates. A card of 200 by 100 with offset
        // (0, 4) and blur 10 gives a rectangle from (-10, -6), 220 by 120.
        _bounds = cardRect.united(cardRect.translated(_offset).adjusted(-blur, -blur, blur, blur));
        const Key key{card->size(), shadow.color.rgba(), shadow.blur, radius};
        // A default key holds the invalid size (-1, -1), which no card has, so the first call
        // stores paintOutline before a paint needs it. A plain move leaves the key equal and keeps
        // the image.
        if (!(key == _key)) {
            _key = key;
            _image = QImage();
            _paintOutline = std::move(paintOutline);
            update();
        }
        setGeometry(_bounds.translated(card->pos()));
        stackUnder(const_cast<WexaCard*>(card));
        // isVisibleTo() answers for the card as if the parent were shown, so the shadow is not
        // hidden merely because the window is not open yet.
        setVisible(card->isVisibleTo(parentWidget()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_image.isNull()) {
            _image = blurredOutline();
        }
        QPainter painter(this);
        painter.drawImage(0, 0, _image);
    }

private:
    struct Key {
        QSize size;
        QRgb color = 0;
        qreal blur = 0;
        int radius = 0;
        bool operator==(const Key&) const = default;
    };

    // The card's outline blurred and filled with the shadow's colour, as the
    // drop shadow effect draws it. A card larger than its corners and the
    // blur's reach is made from the shadow of a small card of the same
    // corners: its corners kept, its middle row and column stretched (along
    // the middle the shadow does not change), so the blur's cost does not
    // grow with the card.
    QImage blurredOutline() const {
        const int blur = qCeil(_key.blur);
        // How far a corner and the blur are taken to reach into the card. Radius 12 and blur 10
        // give 43, so the small card is at most 87 on a side; a shorter side keeps its real
        // length.
        const int reach = _key.radius + 3 * blur + 1;
        const QSize small(std::min(_key.size.width(), 2 * reach + 1),
                          std::min(_key.size.height(), 2 * reach + 1));
        if (small == _key.size) {
            return blurredOutlineOf(_key.size, _bounds);
        }
        const QRect smallCard(QPoint(0, 0), small);
        const QRect smallBounds =
            smallCard.united(smallCard.translated(_offset).adjusted(-blur, -blur, blur, blur));
        const QImage corners = blurredOutlineOf(small, smallBounds);
        // Columns and rows of the small image: before the middle one, the
        // middle one, after it; the middle one stretched over what the card
        // adds to the small one.
        const auto spans = [](int smallLength, int middle, int fullLength) {
            // For lengths 107 and 620 with the middle at 53, grown is 513 and the spans are (0,
            // 53), (53, 514) and (567, 53), which end at 620 exactly.
            const int grown = fullLength - smallLength;
            return std::array<std::pair<int, int>, 3>{
                {{0, middle}, {middle, 1 + grown}, {middle + 1 + grown, smallLength - middle - 1}}};
        };
        // The small card's middle in image coordinates: a left of -10 and a width of 87 give 10 +
        // 43 = 53.
        const int middleX = -smallBounds.left() + small.width() / 2;
        const int middleY = -smallBounds.top() + small.height() / 2;
        const auto columns = spans(smallBounds.width(), middleX, _bounds.width());
        const auto rows = spans(smallBounds.height(), middleY, _bounds.height());
        const std::array<int, 3> sourceX{0, middleX, middleX + 1};
        const std::array<int, 3> sourceY{0, middleY, middleY + 1};
        QImage whole(_bounds.size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(0);
        QPainter painter(&whole);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRect target(columns[column].first, rows[row].first, columns[column].second,
                                   rows[row].second);
                // Only the middle column and row are read one pixel thick and stretched; the
                // corners have source and target of equal size and are copied unscaled.
                const QRect source(sourceX[column], sourceY[row], column == 1 ? 1 : target.width(),
                                   row == 1 ? 1 : target.height());
                if (!target.isEmpty()) {
                    painter.drawImage(target, corners, source);
                }
            }
        }
        return whole;
    }

    // The shadow of a card of `size` over `bounds` (the card's own rectangle
    // at the origin, with the shadow's offset and blur around it).
    QImage blurredOutlineOf(const QSize& size, const QRect& bounds) const {
        QImage outline(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        outline.fill(0);
        {
            QPainter painter(&outline);
            // Moves the outline to where the shadow falls: offset (0, 4) and bounds from (-10, -6)
            // draw it at (10, 10), with 10 pixels of blur room around it.
            painter.translate(_offset - bounds.topLeft());
            _paintOutline(painter, QRect(QPoint(0, 0), size));
        }
        QImage blurred(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        blurred.fill(0);
        {
            QPainter painter(&blurred);
            // Only the alpha is blurred, so the colours of the outline do not matter; the next
            // step supplies the colour.
            qt_blurImage(&painter, outline, _key.blur, false, true, 0);
        }
        {
            QPainter painter(&blurred);
            // SourceIn keeps the blurred alpha as a mask: each pixel gets the shadow's colour, its
            // opacity multiplied by that alpha.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(blurred.rect(), QColor::fromRgba(_key.color));
        }
        return blurred;
    }

    Key _key;
    QPoint _offset;
    QRect _bounds;
    std::function<void(QPainter&, const QRect&)> _paintOutline;
    QImage _image;
};

WexaCard::WexaCard(QWidget* parent, QMargins padding, int radius, bool shadow, double borderOpacity)
    : QFrame(parent),
      _padding(padding),
      _radius(radius),
      _shadow(shadow),
      _borderOpacity(borderOpacity) {
    _body = new QVBoxLayout(this);
    setAttribute(Qt::WA_StyledBackground, false);
    _body->setSpacing(8);
    // A card without a parent is its own window, so its own width decides phone or not until the
    // watcher sees it join another.
    updatePadding();
    updateShadow();
    new WindowWidthWatcher(this, [this] { updatePadding(); });
}

WexaCard::~WexaCard() {
    // The shadow belongs to the card's parent, so Qt would not delete it along with the card.
    delete _shadowView;
}

void WexaCard::setChild(QWidget* child) {
    _body->addWidget(child);
}

QMargins WexaCard::effectivePadding() const {
    return WexaResponsive::cardPadding(_padding, WexaResponsive::isPhone(this));
}

void WexaCard::updatePadding() {
    _body->setContentsMargins(effectivePadding());
}

// Puts the shadow in step with the card, making it when needed. Without a parent there is nowhere
// to put a sibling, so the shadow is removed; under another parent a new one is made.
void WexaCard::updateShadow() {
    if (!_shadow) {
        return;
    }
    QWidget* parent = parentWidget();
    if (parent == nullptr) {
        delete _shadowView;
        return;
    }
    if (_shadowView == nullptr || _shadowView->parentWidget() != parent) {
        delete _shadowView;
        _shadowView = new CardShadow(parent);
    }
    const bool dark = AppTheme::isDarkAt(this);
    // The lambda holds copies of the radius, the theme and the opacity, so a later paint of the
    // shadow reads nothing from the card.
    _shadowView->follow(
        this, AppTheme::pythonShadow(dark), _radius,
        [radius = _radius, dark, opacity = _borderOpacity](QPainter& painter, const QRect& card) {
            paintCardOutline(painter, card, radius, dark, opacity);
        });
}

void WexaCard::changeEvent(QEvent* event) {
    // The shadow's image keeps its old colours until follow() gets the new ones, so a palette
    // change must come through here.
    if (event->type() == QEvent::PaletteChange) {
        updateShadow();
    }
    QFrame::changeEvent(event);
}

bool WexaCard::event(QEvent* event) {
    // Decided before the base class handles the event: a deferred delete
    // destroys the card inside QFrame::event, after which no field may be read.
    const QEvent::Type type = event->type();
    const bool follow = _shadow && (type == QEvent::Move || type == QEvent::Resize ||
                                    type == QEvent::Show || type == QEvent::Hide ||
                                    type == QEvent::ParentChange || type == QEvent::ZOrderChange);
    const bool handled = QFrame::event(event);
    if (follow) {
        updateShadow();
    }
    return handled;
}

void WexaCard::paintOutline(QPainter& painter, bool dark) const {
    paintCardOutline(painter, rect(), _radius, dark, _borderOpacity);
}

void WexaCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintOutline(painter, AppTheme::isDarkAt(this));
}

WexaCard* makePyFrame(QWidget* child, QMargins padding, QWidget* parent) {
    auto* card = new WexaCard(parent, padding, 12, false, 0.18);
    card->setChild(child);
    return card;
}

// Keeps the spacings it was asked for in _spacing and _runSpacing and hands the layout the figures
// for the present window, so widening the window brings the original spacing back.
PyActionWrap::PyActionWrap(QWidget* parent, FlowLayout::RunAlignment alignment, int spacing,
                           int runSpacing)
    : QWidget(parent), _flow(new FlowLayout(this)), _spacing(spacing), _runSpacing(runSpacing) {
    _flow->setRunAlignment(alignment);
    update();
    new WindowWidthWatcher(this, [this] { update(); });
}

void PyActionWrap::addWidget(QWidget* widget) {
    _flow->addWidget(widget);
}

void PyActionWrap::setAlignment(FlowLayout::RunAlignment alignment) {
    _flow->setRunAlignment(alignment);
}

void PyActionWrap::setSpacings(int spacing, int runSpacing) {
    _spacing = spacing;
    _runSpacing = runSpacing;
    update();
}

// Hides QWidget::update(): calling it on a wrap sets the spacings and does not by itself ask for a
// repaint. On a phone 7 becomes 5, and other figures stay.
void PyActionWrap::update() {
    const bool phone = WexaResponsive::isPhone(this);
    _flow->setSpacings(WexaResponsive::actionWrapSpacing(_spacing, phone),
                       WexaResponsive::actionWrapSpacing(_runSpacing, phone));
}

PyMuted::PyMuted(const QString& text, QWidget* parent, Qt::Alignment alignment)
    : QLabel(mixedText(text), parent) {
    setProperty("role", QStringLiteral("muted"));
    setAlignment(alignment);
    setWordWrap(true);
    setFontSize(this, 11.5, 600);
}

SurfaceBox::SurfaceBox(QWidget* parent, int radius, bool alternate)
    : QWidget(parent), _radius(radius), _alternate(alternate) {}

void SurfaceBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = AppTheme::isDarkAt(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), _radius, _radius);
    painter.fillPath(path, _alternate ? AppTheme::surfaceAlt(dark) : AppTheme::surface(dark));
    painter.setPen(QPen(AppTheme::border(dark), 1));
    painter.drawPath(path);
}

// _column holds _row, and _row holds the title side with the actions beside it. relayout() moves
// the actions from _row to _column when the header is narrow, so both layouts must stand before it
// runs at the end.
PageHeader::PageHeader(const QString& title, const QString& subtitle,
                       const QList<QWidget*>& actions, const QString& icon, QWidget* parent)
    : SurfaceBox(parent, 9),
      _title(new QLabel(title)),
      _subtitle(new QLabel(subtitle.trimmed().isEmpty() ? QString() : subtitle)),
      _row(new QHBoxLayout),
      _column(new QVBoxLayout(this)),
      _titleSide(new QWidget),
      _accent(new QWidget) {
    _accent->setFixedSize(4, 30);
    _accent->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(AppTheme::primary(this).name()));
    auto* titleColumn = new QVBoxLayout;
    titleColumn->setContentsMargins(0, 0, 0, 0);
    titleColumn->setSpacing(1);
    titleColumn->addWidget(_title);
    titleColumn->addWidget(_subtitle);
    _subtitle->setProperty("role", QStringLiteral("muted"));
    for (QLabel* label : {_title, _subtitle}) {
        label->setWordWrap(true);
        // Plain text shows a title such as a<b as typed instead of reading it as markup.
        label->setTextFormat(Qt::PlainText);
    }
    auto* titleRow = new QHBoxLayout(_titleSide);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(0);
    titleRow->addWidget(_accent);
    titleRow->addSpacing(9);
    if (!icon.isEmpty()) {
        _icon = new QLabel;
        _icon->setPixmap(MaterialIcon::pixmap(icon, AppTheme::primary(this), 20));
        titleRow->addWidget(_icon);
        titleRow->addSpacing(8);
    }
    titleRow->addLayout(titleColumn, 1);
    // Only once the label has its parent: shown before, it would flash as a
    // window of its own and take the activation from the main window.
    _subtitle->setVisible(!_subtitle->text().isEmpty());
    if (!actions.isEmpty()) {
        _actions = new PyActionWrap(nullptr, FlowLayout::RunAlignment::End, 6, 6);
        for (QWidget* action : actions) {
            _actions->addWidget(action);
        }
    }
    _row->setContentsMargins(0, 0, 0, 0);
    _row->addWidget(_titleSide, 1);
    _column->addLayout(_row);
    if (_actions != nullptr) {
        _row->addWidget(_actions, 1);
    }
    relayout();
}

QString PageHeader::title() const {
    return _title->text();
}

void PageHeader::setSubtitle(const QString& subtitle) {
    // A subtitle of spaces alone counts as none, and the hidden label then takes no room.
    _subtitle->setText(subtitle.trimmed().isEmpty() ? QString() : subtitle);
    _subtitle->setVisible(!_subtitle->text().isEmpty());
}

void PageHeader::giveTitleTheRoom() {
    // While the actions are below they are not in _row; _titleFirst then makes relayout() use
    // stretch 0 when they return.
    if (_actions != nullptr && !_actionsBelow)
        _row->setStretchFactor(_actions, 0);
    _titleFirst = true;
}

QString PageHeader::subtitle() const {
    return _subtitle->text();
}

void PageHeader::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    // relayout() changes fonts and heights, which can bring another resize; comparing only the
    // width keeps that from running it over and over.
    if (event->size().width() != _laidOutWidth) {
        relayout();
    }
}

void PageHeader::relayout() {
    _laidOutWidth = width();
    const WexaResponsive::HeaderMetrics metrics =
        WexaResponsive::pageHeader(width(), WexaResponsive::isPhone(this));
    _column->setContentsMargins(metrics.padding);
    setFontSize(_title, metrics.titleSize, 800);
    setFontSize(_subtitle, metrics.subtitleSize, 600);
    // Measured after setFontSize(), since the limit depends on the new font: a line spacing of 18
    // and 2 lines allow 36.
    const int lineHeight = _title->fontMetrics().lineSpacing();
    _title->setMaximumHeight(lineHeight * metrics.maxLines);
    _subtitle->setMaximumHeight(_subtitle->fontMetrics().lineSpacing() * metrics.maxLines);
    if (_actions == nullptr || metrics.actionsBelow == _actionsBelow) {
        return;
    }
    _actionsBelow = metrics.actionsBelow;
    if (_actionsBelow) {
        _row->removeWidget(_actions);
        _column->addSpacing(5);
        _column->addWidget(_actions);
        _actions->setAlignment(FlowLayout::RunAlignment::Start);
        _actions->setSpacings(metrics.actionSpacing, metrics.actionSpacing);
    } else {
        _column->removeWidget(_actions);
        // The stretch has to be given again here, because the layout forgets it with the removed
        // widget.
        _row->addWidget(_actions, _titleFirst ? 0 : 1);
        _actions->setAlignment(FlowLayout::RunAlignment::End);
        _actions->setSpacings(metrics.actionSpacing, metrics.actionSpacing);
    }
}

// Two wraps share one row layout. From a bar width of 1080 the trailing commands have their own
// wrap at the end; below that they follow the leading ones in the first wrap.
WexaCommandBar::WexaCommandBar(const QList<QWidget*>& leading, const QList<QWidget*>& trailing,
                               QMargins padding, QWidget* parent)
    : SurfaceBox(parent, 9),
      _leading(leading),
      _trailing(trailing),
      _padding(padding),
      _layout(new QHBoxLayout(this)),
      _leadingWrap(new PyActionWrap(this)),
      _trailingWrap(new PyActionWrap(this, FlowLayout::RunAlignment::End)) {
    _layout->addWidget(_leadingWrap, 1);
    _layout->addWidget(_trailingWrap);
    new WindowWidthWatcher(this, [this] { relayout(); });
    relayout();
}

void WexaCommandBar::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    relayout();
}

void WexaCommandBar::relayout() {
    const bool phone = WexaResponsive::isPhone(this);
    _layout->setContentsMargins(WexaResponsive::commandBarPadding(_padding, phone));
    const bool oneRow = width() >= WexaResponsive::kDesktopWidth;
    const int spacing = oneRow || !phone ? 6 : 4;
    _leadingWrap->setSpacings(spacing, spacing);
    _trailingWrap->setSpacings(spacing, spacing);
    // _laidOut lets the first run through whatever oneRow is; after that the commands are handed
    // out again only when it flips.
    if (_laidOut && oneRow == _oneRow) {
        return;
    }
    _laidOut = true;
    _oneRow = oneRow;
    for (QWidget* command : _leading) {
        _leadingWrap->addWidget(command);
    }
    for (QWidget* command : _trailing) {
        (oneRow ? _trailingWrap : _leadingWrap)->addWidget(command);
    }
    _trailingWrap->setVisible(oneRow && !_trailing.isEmpty());
}

WexaSummaryStrip::WexaSummaryStrip(const QList<WexaSummaryItem>& items,
                                   const QList<QWidget*>& actions,
                                   std::optional<int> highlightIndex, QWidget* parent)
    : SurfaceBox(parent, 9),
      _items(items),
      _highlight(highlightIndex),
      _itemWrap(new PyActionWrap(this, FlowLayout::RunAlignment::Center)),
      _layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    _layout->addWidget(_itemWrap, 1);
    if (!actions.isEmpty()) {
        _actions = new PyActionWrap(this, FlowLayout::RunAlignment::Start, 6, 6);
        for (QWidget* action : actions) {
            _actions->addWidget(action);
        }
        _layout->addWidget(_actions);
    }
    rebuildItems();
    relayout();
}

void WexaSummaryStrip::setItems(const QList<WexaSummaryItem>& items) {
    // The highlight keeps its index, so it falls on whatever item now stands there, or on none
    // when the list is shorter.
    _items = items;
    rebuildItems();
}

QString WexaSummaryStrip::itemText(int index) const {
    const bool dark = AppTheme::isDarkAt(this);
    const WexaSummaryItem& item = _items.at(index);
    const bool highlighted = _highlight.has_value() && *_highlight == index;
    QColor color = AppTheme::text(this);
    if (item.color.has_value()) {
        color = *item.color;
    } else if (highlighted) {
        color = AppTheme::primary(this);
    }
    // The label reads rich text, so a < or & in an item must be escaped to be shown as typed.
    return QStringLiteral(
               "<span style=\"color:%1;font-size:11.5px;font-weight:600\">%2: </span>"
               "<span style=\"color:%3;font-size:%4px;font-weight:800\">%5</span>")
        .arg(AppTheme::muted(dark).name(), mixedText(item.label).toHtmlEscaped(), color.name())
        .arg(highlighted ? 17 : 13)
        .arg(mixedText(item.value).toHtmlEscaped());
}

void WexaSummaryStrip::rebuildItems() {
    // _labels must hold one label per item in the same order, as changeEvent() pairs them by
    // index.
    qDeleteAll(_labels);
    _labels.clear();
    for (int index = 0; index < _items.size(); ++index) {
        auto* label = new QLabel(itemText(index));
        label->setTextFormat(Qt::RichText);
        _labels.append(label);
        _itemWrap->addWidget(label);
    }
}

void WexaSummaryStrip::changeEvent(QEvent* event) {
    // The colours are written into the markup, where a palette change does not reach them, so each
    // text is made again in place.
    if (event->type() == QEvent::PaletteChange) {
        for (int index = 0; index < _labels.size(); ++index) {
            _labels.at(index)->setText(itemText(index));
        }
    }
    SurfaceBox::changeEvent(event);
}

void WexaSummaryStrip::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    relayout();
}

void WexaSummaryStrip::relayout() {
    const bool phone = WexaResponsive::isPhone(this);
    _layout->setContentsMargins(WexaResponsive::summaryPadding(phone));
    _itemWrap->setSpacings(WexaResponsive::summarySpacing(width()), 5);
    // Without actions the strip keeps the column direction at any width. With them, 680 or more
    // puts them at the end of the row.
    const bool wide = width() >= WexaResponsive::kPhoneWidth && _actions != nullptr;
    _layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    _layout->setSpacing(wide ? 8 : 6);
    if (_actions != nullptr) {
        _actions->setAlignment(wide ? FlowLayout::RunAlignment::End
                                    : FlowLayout::RunAlignment::Start);
    }
}

}  // namespace wexa
