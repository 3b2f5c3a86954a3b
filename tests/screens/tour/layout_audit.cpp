#include "screens/tour/layout_audit.h"

#include "ui/main_list.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace wexa::test {

namespace {

// Controls drawn as one piece whose inner widgets are not looked at apart.
bool isComposite(const QWidget* widget) {
    return qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QAbstractItemView*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QTabBar*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr;
}

// A notice floats over the page on purpose and leaves by itself.
bool floatsOnPurpose(const QWidget* widget) {
    return widget->inherits("wexa::TransientNotice");
}

bool shown(const QWidget* widget) {
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) {
        return field->text().isEmpty() ? field->placeholderText() : field->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        return combo->currentText();
    }
    return {};
}

QList<QWidget*> shownControls(QWidget* window) {
    QList<QWidget*> out;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (shown(widget) && isControl(widget) && !isPartOfControl(widget, window) &&
            !floatsOnPurpose(widget) && widget->window() == window) {
            out.append(widget);
        }
    }
    return out;
}

// The room a control has: inside every parent, except that past a scroll
// area's viewport it may run on in each direction the area scrolls.
QRect roomOf(const QWidget* control, const QWidget* window) {
    constexpr int kFar = 1 << 20;
    QRect room(-kFar, -kFar, 2 * kFar, 2 * kFar);
    bool freeAcross = false;
    bool freeDown = false;
    const auto clip = [&](const QRect& by) {
        if (!freeAcross) {
            room.setLeft(std::max(room.left(), by.left()));
            room.setRight(std::min(room.right(), by.right()));
        }
        if (!freeDown) {
            room.setTop(std::max(room.top(), by.top()));
            room.setBottom(std::min(room.bottom(), by.bottom()));
        }
    };
    for (const QWidget* up = control->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
        if (area != nullptr && area->viewport() == up) {
            freeAcross = freeAcross || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
            freeDown = freeDown || area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        }
        clip(rectIn(up, window));
    }
    clip(window->rect());
    return room;
}

bool elidesByDesign(const QWidget* widget) {
    return widget->property("elided").toBool() && !widget->toolTip().isEmpty();
}

QString cutText(const QWidget* widget) {
    if (elidesByDesign(widget)) {
        return {};
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty()) {
            return {};
        }
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() + 1
                       ? QStringLiteral("needs %1 high, has %2").arg(needed).arg(label->height())
                       : QString();
        }
        const QSize hint = label->sizeHint();
        if (hint.width() > label->width() + 1 || hint.height() > label->height() + 1) {
            return QStringLiteral("needs %1x%2").arg(hint.width()).arg(hint.height());
        }
        return {};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (button->text().isEmpty()) {
            return {};
        }
        const QSize hint = button->sizeHint();
        if (hint.width() > button->width() + 1) {
            return QStringLiteral("needs %1 wide").arg(hint.width());
        }
    }
    return {};
}

bool holdsArabic(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirAL || c.direction() == QChar::DirR;
    });
}

// Arabic laid out left to right: the toolkit takes a plain text's direction
// from its first strong letter.
bool laidOutLeftToRight(const QString& text) {
    return holdsArabic(text) && !text.isRightToLeft();
}

bool isTitle(const QLabel* label) {
    return label->font().weight() >= QFont::DemiBold ||
           label->objectName().contains(QLatin1String("title"), Qt::CaseInsensitive);
}

// A text cut short with an ellipsis, its whole form in the tooltip; a text of
// the system's own that ends in an ellipsis ("جاري المزامنة…") is whole.
QString elidedText(const QWidget* widget) {
    const QString text = textOf(widget);
    // The toolkit elides with three full stops when the font has no
    // ellipsis sign.
    qsizetype ellipsis = text.indexOf(QChar(0x2026));
    if (ellipsis < 0)
        ellipsis = text.indexOf(QLatin1String("..."));
    if (ellipsis < 0)
        return {};
    const QString whole = widget->toolTip();
    // Cut inside an Arabic word, the toolkit keeps the last letter joined
    // with a zero-width joiner, which the whole text does not hold.
    QString kept = text.left(ellipsis);
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    kept = kept.trimmed();
    if (whole.size() <= text.size() || kept.isEmpty() || !whole.contains(kept))
        return {};
    if (qobject_cast<const QAbstractButton*>(widget) != nullptr)
        return text;
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label != nullptr && isTitle(label) && !elidesByDesign(widget) ? text : QString();
}

// The rows of a view worth reading: those on screen, at most a hundred.
QStringList directionFaultsOfCells(const QAbstractItemView* view, const QWidget* window) {
    QStringList faults;
    const QAbstractItemModel* model = view->model();
    if (model == nullptr || view->itemDelegate()->inherits("wexa::MixedTextDelegate"))
        return faults;
    const int rows = std::min(model->rowCount(view->rootIndex()), 100);
    const int columns = model->columnCount(view->rootIndex());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (laidOutLeftToRight(text)) {
                faults.append(QStringLiteral("Arabic laid out left to right in a cell (\"%1\"): %2")
                                  .arg(text.left(40), describe(view, window)));
                return faults;
            }
        }
    }
    return faults;
}

// A paragraph of a text box whose direction the toolkit takes from its first
// strong letter, as for a label; at most a hundred paragraphs are read.
QString leftToRightParagraph(const QTextDocument* document) {
    int read = 0;
    for (QTextBlock block = document->begin(); block.isValid() && read < 100;
         block = block.next(), ++read) {
        if (block.textDirection() == Qt::LeftToRight && holdsArabic(block.text()))
            return block.text();
    }
    return {};
}

QStringList selectionFaults(const QAbstractItemView* view, const QWidget* window) {
    if (qobject_cast<const QTableView*>(view) == nullptr ||
        view->selectionMode() == QAbstractItemView::NoSelection ||
        view->selectionBehavior() != QAbstractItemView::SelectRows ||
        view->selectionModel() == nullptr)
        return {};
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() ||
        view->selectionModel()->isRowSelected(current.row(), current.parent()))
        return {};
    return {QStringLiteral("current row %1 not drawn selected: ").arg(current.row()) +
            describe(view, window)};
}

}  // namespace

bool isActionable(const QWidget* widget) {
    if (qobject_cast<const QLabel*>(widget) != nullptr ||
        qobject_cast<const QProgressBar*>(widget) != nullptr) {
        return false;
    }
    return isComposite(widget) || qobject_cast<const QSlider*>(widget) != nullptr;
}

bool isControl(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return !label->text().isEmpty() || !label->pixmap().isNull();
    }
    return isActionable(widget) || qobject_cast<const QProgressBar*>(widget) != nullptr;
}

bool isPartOfControl(const QWidget* widget, const QWidget* window) {
    if (qobject_cast<const QScrollBar*>(widget) != nullptr) {
        return true;
    }
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (isComposite(up)) {
            return true;
        }
    }
    return false;
}

QRect rectIn(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QRect visibleRectIn(const QWidget* widget, const QWidget* window) {
    QRect visible = rectIn(widget, window);
    for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        visible &= rectIn(up, window);
    }
    return visible & window->rect();
}

bool wholeInView(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() &&
           visibleRectIn(widget, widget->window()) == rectIn(widget, widget->window());
}

QString describe(const QWidget* widget, const QWidget* window) {
    const QRect r = rectIn(widget, window);
    QString text = textOf(widget).left(40);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1%2 \"%3\" at %4,%5 %6x%7")
        .arg(QString::fromLatin1(widget->metaObject()->className()),
             widget->objectName().isEmpty() ? QString() : QLatin1Char('#') + widget->objectName(),
             text)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

QStringList windowSizeFaults(const QWidget* window, QSize asked) {
    if (window->size() == asked) {
        return {};
    }
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    return {QStringLiteral("window is %1x%2, not the %3x%4 asked (its minimum is %5x%6)")
                .arg(window->width())
                .arg(window->height())
                .arg(asked.width())
                .arg(asked.height())
                .arg(least.width())
                .arg(least.height())};
}

QStringList layoutFaults(QWidget* window) {
    QStringList faults;
    if (qobject_cast<QDialog*>(window) != nullptr && window->parentWidget() != nullptr) {
        const QSize room = window->parentWidget()->window()->size();
        if (window->width() > room.width() || window->height() > room.height()) {
            faults.append(QStringLiteral("dialog %1x%2 is larger than its window %3x%4")
                              .arg(window->width())
                              .arg(window->height())
                              .arg(room.width())
                              .arg(room.height()));
        }
    }
    const QList<QWidget*> controls = shownControls(window);
    QList<QRect> visible;
    for (QWidget* control : controls) {
        if (!roomOf(control, window).contains(rectIn(control, window))) {
            faults.append(QStringLiteral("outside its window: ") + describe(control, window));
        }
        const QString cut = cutText(control);
        if (!cut.isEmpty()) {
            faults.append(QStringLiteral("text cut (%1): %2").arg(cut, describe(control, window)));
        }
        const QString elided = elidedText(control);
        if (!elided.isEmpty()) {
            faults.append(QStringLiteral("text elided: ") + describe(control, window));
        }
        const bool rightToLeft = control->layoutDirection() == Qt::RightToLeft;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (rightToLeft && label->textFormat() != Qt::RichText &&
                !Qt::mightBeRichText(label->text()) && laidOutLeftToRight(label->text())) {
                faults.append(QStringLiteral("Arabic laid out left to right: ") +
                              describe(control, window));
            }
        }
        const QTextDocument* document = nullptr;
        if (const auto* box = qobject_cast<const QPlainTextEdit*>(control))
            document = box->document();
        else if (const auto* rich = qobject_cast<const QTextEdit*>(control))
            document = rich->document();
        if (rightToLeft && document != nullptr) {
            const QString paragraph = leftToRightParagraph(document);
            if (!paragraph.isEmpty())
                faults.append(QStringLiteral("Arabic laid out left to right (\"%1\"): ")
                                  .arg(paragraph.left(40)) +
                              describe(control, window));
        }
        if (const auto* view = qobject_cast<const QAbstractItemView*>(control)) {
            faults += selectionFaults(view, window);
            if (rightToLeft)
                faults += directionFaultsOfCells(view, window);
        }
        visible.append(visibleRectIn(control, window));
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect both = visible[i] & visible[j];
            if (both.width() < 2 || both.height() < 2 || controls[i]->isAncestorOf(controls[j]) ||
                controls[j]->isAncestorOf(controls[i])) {
                continue;
            }
            faults.append(QStringLiteral("overlap: %1 and %2")
                              .arg(describe(controls[i], window), describe(controls[j], window)));
        }
    }
    return faults;
}

QStringList noticeFaults(QWidget* window) {
    QStringList faults;
    QList<QWidget*> figures;
    // Over a form, its buttons stay in reach while the refusal is read.
    QList<QWidget*> buttons;
    if (qobject_cast<QDialog*>(window) != nullptr) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (shown(button) && button->window() == window)
                buttons.append(button);
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        for (const QWidget* up = label->parentWidget(); up != nullptr && up != window;
             up = up->parentWidget()) {
            if (up->inherits("wexa::WexaSummaryStrip")) {
                if (shown(label) && label->window() == window)
                    figures.append(label);
                break;
            }
        }
    }
    for (QWidget* notice : window->findChildren<QWidget*>()) {
        if (!shown(notice) || !floatsOnPurpose(notice) || notice->window() != window)
            continue;
        const QRect over = rectIn(notice, window);
        for (QWidget* figure : figures) {
            if (over.intersects(visibleRectIn(figure, window))) {
                faults.append(QStringLiteral("notice over a total: %1 covers %2")
                                  .arg(describe(notice, window), describe(figure, window)));
            }
        }
        for (QWidget* button : buttons) {
            if (over.intersects(visibleRectIn(button, window))) {
                faults.append(QStringLiteral("notice over a form's button: %1 covers %2")
                                  .arg(describe(notice, window), describe(button, window)));
            }
        }
    }
    return faults;
}

QStringList checkedStateFaults(QWidget* window) {
    QStringList faults;
    // The events run below may delete buttons a page rebuilds.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        buttons.append(button);
    }
    for (const QPointer<QAbstractButton>& guarded : buttons) {
        QAbstractButton* button = guarded.data();
        if (button == nullptr || !shown(button) || !button->isCheckable() ||
            button->window() != window || isPartOfControl(button, window)) {
            continue;
        }
        // An exclusive group refuses to leave its checked button unchecked,
        // so each one is drawn checked from the unchecked side.
        QList<QAbstractButton*> together{button};
        if (button->group() != nullptr)
            together = button->group()->buttons();
        QList<bool> was;
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        for (QAbstractButton* each : together) {
            was.append(each->isChecked());
            quiet.push_back(std::make_unique<QSignalBlocker>(each));
        }
        const bool checked = button->isChecked();
        QApplication::processEvents();
        const QImage before = button->grab().toImage();
        button->setChecked(!checked);
        const bool changed = button->isChecked() != checked;
        QApplication::processEvents();
        const QImage after = button->grab().toImage();
        for (int i = 0; i < together.size(); ++i)
            together[i]->setChecked(was[i]);
        QApplication::processEvents();
        if (changed && before == after) {
            faults.append(QStringLiteral("looks the same checked and unchecked: ") +
                          describe(button, window));
        }
    }
    return faults;
}

bool showsFocus(QWidget* widget, QWidget* window) {
    // A control its page deletes while the events run is not judged.
    const QPointer<QWidget> alive(widget);
    for (QWidget* up = widget->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up->parentWidget())) {
            if (area->viewport() == up) {
                area->ensureWidgetVisible(widget, 4, 4);
            }
        }
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    QApplication::processEvents();
    if (alive == nullptr) {
        return true;
    }
    // The shell's focus keeper hands a lost focus back to the page's working
    // field: that field is grabbed without it at once, before the keeper acts.
    if (widget->hasFocus()) {
        widget->clearFocus();
    }
    const QRect area = visibleRectIn(widget, window).adjusted(-3, -3, 3, 3) & window->rect();
    if (area.isEmpty()) {
        return false;
    }
    const QImage before = window->grab(area).toImage();
    // Given as by a key, so the shell's focus keeper leaves it where the
    // person put it (a Tab sent here would move it on).
    widget->setFocus(Qt::ShortcutFocusReason);
    QApplication::processEvents();
    if (alive == nullptr) {
        return true;
    }
    const QRect moved = visibleRectIn(widget, window).adjusted(-3, -3, 3, 3) & window->rect();
    if (moved != area && !moved.isEmpty()) {
        // Taking the focus scrolled the control into view: compare it at its
        // new place, without and with the focus.
        widget->clearFocus();
        const QImage still = window->grab(moved).toImage();
        widget->setFocus(Qt::ShortcutFocusReason);
        QApplication::processEvents();
        if (alive == nullptr) {
            return true;
        }
        const QImage focused = window->grab(moved).toImage();
        widget->clearFocus();
        return still != focused;
    }
    const QImage after = window->grab(area).toImage();
    widget->clearFocus();
    return before != after;
}

namespace {

// The window active, with the keyboard's focus frames drawn, as a person
// meets it after a Tab; false when it never became active.
bool activeForKeys(QWidget* window) {
    // A notice that leaves by itself is let go first: for its few seconds it
    // hides the focus frames of whatever lies under it, and whether it is
    // still there depends on how long the stop took to reach.
    for (QWidget* notice : window->findChildren<QWidget*>()) {
        if (floatsOnPurpose(notice)) {
            notice->hide();
        }
    }
    // A dialog shown and hidden before may have kept the activation.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) {
        return false;
    }
    // As after a Tab key: some styles draw a focus frame only once the
    // keyboard has moved the focus in the window, whichever stop came before.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    return true;
}

}  // namespace

QStringList focusFaults(QWidget* window) {
    QStringList faults;
    if (!activeForKeys(window)) {
        return {QStringLiteral("the window never became active")};
    }
    // Giving each control the focus runs the event loop, where a page may
    // delete controls it rebuilds: the list is held by guarded pointers.
    QList<QPointer<QWidget>> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        controls.append(widget);
    }
    for (const QPointer<QWidget>& guarded : controls) {
        QWidget* widget = guarded.data();
        if (widget == nullptr || !shown(widget) || !widget->isEnabled() ||
            widget->window() != window || (widget->focusPolicy() & Qt::TabFocus) == 0 ||
            widget->focusProxy() != nullptr || isPartOfControl(widget, window)) {
            continue;
        }
        if (!showsFocus(widget, window)) {
            faults.append(QStringLiteral("no visible focus: ") + describe(widget, window));
        }
    }
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    return faults;
}

namespace {

// What a push button asks for as it is drawn now, reckoned afresh: the
// toolkit keeps the hint it worked out before the button had the focus,
// while a focused button's style may give it a thicker frame.
QSize freshButtonHint(const QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (button->isFlat()) {
        option.features |= QStyleOptionButton::Flat;
    }
    if (button->menu() != nullptr) {
        option.features |= QStyleOptionButton::HasMenu;
    }
    if (button->autoDefault() || button->isDefault()) {
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    if (button->isDefault()) {
        option.features |= QStyleOptionButton::DefaultButton;
    }
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    int width = 0;
    int height = 0;
    if (!button->icon().isNull()) {
        width += button->iconSize().width() + 4;
        height = std::max(height, button->iconSize().height());
    }
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    width += text.width();
    height = std::max(height, text.height());
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option, {width, height},
                                             button);
}

}  // namespace

QStringList focusedButtonFaults(QWidget* window) {
    QStringList faults;
    if (!activeForKeys(window)) {
        return {QStringLiteral("the window never became active")};
    }
    QList<QPointer<QPushButton>> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        buttons.append(button);
    }
    for (const QPointer<QPushButton>& guarded : buttons) {
        QPushButton* button = guarded.data();
        if (button == nullptr || !shown(button) || !button->isEnabled() ||
            button->window() != window || (button->focusPolicy() & Qt::TabFocus) == 0 ||
            button->text().isEmpty() || elidesByDesign(button) || isPartOfControl(button, window)) {
            continue;
        }
        button->setFocus(Qt::ShortcutFocusReason);
        QApplication::processEvents();
        if (guarded == nullptr) {
            continue;
        }
        const QSize needed = freshButtonHint(button);
        if (button->hasFocus() && needed.width() > button->width() + 1) {
            faults.append(
                QStringLiteral("label cut when focused (needs %1 wide): ").arg(needed.width()) +
                describe(button, window));
        }
        button->clearFocus();
    }
    QApplication::processEvents();
    return faults;
}

StrayWindowWatch::StrayWindowWatch() {
    qApp->installEventFilter(this);
}

StrayWindowWatch::~StrayWindowWatch() {
    qApp->removeEventFilter(this);
}

bool StrayWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Dialogs, menus, pop-ups and tool tips are windows by design.
        if (widget->isWindow() && widget->windowType() == Qt::Window &&
            qobject_cast<QDialog*>(widget) == nullptr && !_shown.contains(widget)) {
            _shown.append(widget);
        }
    } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (_shown.contains(widget)) {
            _shown.removeAll(widget);
            _gone.append(widget);
        }
    }
    return false;
}

QStringList StrayWindowWatch::takeFaults() {
    QStringList faults;
    for (const QPointer<QWidget>& widget : std::exchange(_gone, {})) {
        // Gone as a window because it was put inside another one.
        if (widget != nullptr && widget->parentWidget() != nullptr) {
            faults.append(QStringLiteral("shown as a window of its own before it had its "
                                         "parent: ") +
                          describe(widget, widget->window()));
        }
    }
    return faults;
}

namespace {

// The height of one row of the view: its first row's, else the height a row
// is given by default.
int rowHeightOf(const QAbstractItemView* view) {
    const QAbstractItemModel* model = view->model();
    const bool hasRows = model != nullptr && model->rowCount(view->rootIndex()) > 0;
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        return hasRows ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize();
    }
    if (hasRows) {
        const int height = view->visualRect(model->index(0, 0, view->rootIndex())).height();
        if (height > 0) {
            return height;
        }
    }
    return view->fontMetrics().height() + 8;
}

// The list the page marked as its main one.
QWidget* markedMainList(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (isMainList(widget) && shown(widget) && widget->window() == window) {
            return widget;
        }
    }
    return nullptr;
}

// The largest table or tree shown.
QAbstractItemView* largestList(QWidget* window) {
    QAbstractItemView* largest = nullptr;
    qint64 largestArea = 0;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if ((qobject_cast<const QTableView*>(view) == nullptr &&
             qobject_cast<const QTreeView*>(view) == nullptr) ||
            !shown(view) || view->window() != window || isPartOfControl(view, window)) {
            continue;
        }
        const qint64 area = qint64(view->width()) * view->height();
        if (area > largestArea) {
            largest = view;
            largestArea = area;
        }
    }
    return largest;
}

// The height of one row of a list: a table's or a tree's own; for a list of
// row widgets, its first shown row's as laid out with the spacing after it,
// else the height the page gave when it marked the list.
int rowHeightOfList(QWidget* list) {
    if (const auto* view = qobject_cast<const QAbstractItemView*>(list)) {
        return rowHeightOf(view);
    }
    if (qobject_cast<const QAbstractScrollArea*>(list) == nullptr) {
        const QList<QWidget*> rows = list->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (int i = 0; i < rows.size(); ++i) {
            if (!shown(rows[i])) {
                continue;
            }
            if (i + 1 < rows.size() && shown(rows[i + 1])) {
                return rows[i + 1]->y() - rows[i]->y();
            }
            return rows[i]->height();
        }
    }
    return list->property(kMainListRowHeightProperty).toInt();
}

// Where the rows of a list are drawn: a scroll area's viewport, else the
// list itself.
QWidget* rowsPart(QWidget* list) {
    auto* area = qobject_cast<QAbstractScrollArea*>(list);
    return area != nullptr ? area->viewport() : list;
}

// The height on screen a list's rows have. A scroll area's rows have its
// viewport; a column of row widgets on a scrolling page is as tall as its
// rows, so it has the room from its top down to the end of the page's
// part on screen.
int roomOnScreen(QWidget* list, QWidget* window) {
    QWidget* rows = rowsPart(list);
    if (rows != list) {
        return visibleRectIn(rows, window).height();
    }
    const QRect whole = rectIn(list, window);
    QRect screen = visibleRectIn(window, window);
    for (QWidget* up = list->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) {
            screen = visibleRectIn(area->viewport(), window);
            break;
        }
    }
    const int top = std::max(whole.top(), screen.top());
    return std::max(0, screen.bottom() - top + 1);
}

}  // namespace

QStringList rowRoomFaults(QWidget* window) {
    QWidget* main = markedMainList(window);
    if (main == nullptr) {
        main = largestList(window);
    }
    if (main == nullptr) {
        return {};
    }
    const int rowHeight = std::max(1, rowHeightOfList(main));
    int rows = roomOnScreen(main, window) / rowHeight;
    // A list scrolled up past the top of the view was not squeezed below the
    // fold: the stop went on down the page to a form under it. Such a page is
    // looked at as a person meets it, the scroll areas around the list at
    // their top, then put back as they were.
    // A column of row widgets scrolled past is looked at so too: its room
    // runs on to the end of the screen whatever part of it is left.
    QWidget* rowsOf = rowsPart(main);
    if ((rows < 3 || rowsOf == main) &&
        rectIn(rowsOf, window).top() < visibleRectIn(rowsOf, window).top()) {
        QList<std::pair<QScrollBar*, int>> scrolled;
        for (QWidget* up = main->parentWidget(); up != nullptr && up != window;
             up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (area != nullptr && area->verticalScrollBar()->value() != 0) {
                scrolled.append({area->verticalScrollBar(), area->verticalScrollBar()->value()});
                area->verticalScrollBar()->setValue(0);
            }
        }
        rows = roomOnScreen(main, window) / rowHeight;
        for (const auto& [bar, value] : scrolled) {
            bar->setValue(value);
        }
    }
    if (rows >= 3) {
        return {};
    }
    return {QStringLiteral("the page's main list shows room for %1 rows on screen, fewer than "
                           "three: ")
                .arg(rows) +
            describe(main, window)};
}

}  // namespace wexa::test
