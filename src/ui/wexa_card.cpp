#include "ui/wexa_card.h"

#include "ui/app_theme.h"
#include "ui/responsive.h"
#include "ui/window_width_watcher.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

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
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, AppTheme::surface(dark));
    painter.setPen(QPen(AppTheme::border(dark, borderOpacity), 1));
    painter.drawPath(path);
}

}  // namespace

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
        _bounds = cardRect.united(cardRect.translated(_offset).adjusted(-blur, -blur, blur, blur));
        const Key key{card->size(), shadow.color.rgba(), shadow.blur, radius};
        if (!(key == _key)) {
            _key = key;
            _image = QImage();
            _paintOutline = std::move(paintOutline);
            update();
        }
        setGeometry(_bounds.translated(card->pos()));
        stackUnder(const_cast<WexaCard*>(card));
        setVisible(card->isVisibleTo(parentWidget()));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (_image.isNull()) {
            makeShadow();
        }
        QPainter painter(this);
        for (const Piece& piece : _pieces) {
            painter.drawImage(piece.target, _image, piece.source);
        }
    }

private:
    struct Key {
        QSize size;
        QRgb color = 0;
        qreal blur = 0;
        int radius = 0;
        bool operator==(const Key&) const = default;
    };

    // A part of the shadow's image drawn over a part of its bounds.
    struct Piece {
        QRect target;
        QRect source;
    };

    // The card's outline blurred and filled with the shadow's colour, as the
    // drop shadow effect draws it. A card larger than its corners and the
    // blur's reach is drawn from the shadow of a small card of the same
    // corners: its corners kept, its middle row and column stretched (along
    // the middle the shadow does not change), so the blur's cost does not
    // grow with the card, and no image of the whole card's size is made.
    void makeShadow() {
        const int blur = qCeil(_key.blur);
        const int reach = _key.radius + 3 * blur + 1;
        const QSize small(std::min(_key.size.width(), 2 * reach + 1),
                          std::min(_key.size.height(), 2 * reach + 1));
        _pieces.clear();
        if (small == _key.size) {
            _image = blurredOutlineOf(_key.size, _bounds);
            _pieces.push_back({_image.rect(), _image.rect()});
            return;
        }
        const QRect smallCard(QPoint(0, 0), small);
        const QRect smallBounds =
            smallCard.united(smallCard.translated(_offset).adjusted(-blur, -blur, blur, blur));
        _image = blurredOutlineOf(small, smallBounds);
        // Columns and rows of the small image: before the middle one, the
        // middle one, after it; the middle one stretched over what the card
        // adds to the small one.
        const auto spans = [](int smallLength, int middle, int fullLength) {
            const int grown = fullLength - smallLength;
            return std::array<std::pair<int, int>, 3>{
                {{0, middle}, {middle, 1 + grown}, {middle + 1 + grown, smallLength - middle - 1}}};
        };
        const int middleX = -smallBounds.left() + small.width() / 2;
        const int middleY = -smallBounds.top() + small.height() / 2;
        const auto columns = spans(smallBounds.width(), middleX, _bounds.width());
        const auto rows = spans(smallBounds.height(), middleY, _bounds.height());
        const std::array<int, 3> sourceX{0, middleX, middleX + 1};
        const std::array<int, 3> sourceY{0, middleY, middleY + 1};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRect target(columns[column].first, rows[row].first, columns[column].second,
                                   rows[row].second);
                const QRect source(sourceX[column], sourceY[row], column == 1 ? 1 : target.width(),
                                   row == 1 ? 1 : target.height());
                if (!target.isEmpty()) {
                    _pieces.push_back({target, source});
                }
            }
        }
    }

    // The shadow of a card of `size` over `bounds` (the card's own rectangle
    // at the origin, with the shadow's offset and blur around it).
    QImage blurredOutlineOf(const QSize& size, const QRect& bounds) const {
        QImage outline(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        outline.fill(0);
        {
            QPainter painter(&outline);
            painter.translate(_offset - bounds.topLeft());
            _paintOutline(painter, QRect(QPoint(0, 0), size));
        }
        QImage blurred(bounds.size(), QImage::Format_ARGB32_Premultiplied);
        blurred.fill(0);
        {
            QPainter painter(&blurred);
            qt_blurImage(&painter, outline, _key.blur, false, true, 0);
        }
        {
            QPainter painter(&blurred);
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(blurred.rect(), QColor::fromRgba(_key.color));
        }
        return blurred;
    }

    Key _key;
    QPoint _offset;
    QRect _bounds;
    std::function<void(QPainter&, const QRect&)> _paintOutline;
    // The shadow of the small card (or of the card itself when it is small),
    // and the pieces it is drawn in.
    QImage _image;
    std::vector<Piece> _pieces;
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
    updatePadding();
    updateShadow();
    new WindowWidthWatcher(this, [this] { updatePadding(); });
}

WexaCard::~WexaCard() {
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
    _shadowView->follow(
        this, AppTheme::pythonShadow(dark), _radius,
        [radius = _radius, dark, opacity = _borderOpacity](QPainter& painter, const QRect& card) {
            paintCardOutline(painter, card, radius, dark, opacity);
        });
}

void WexaCard::changeEvent(QEvent* event) {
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

}  // namespace wexa
