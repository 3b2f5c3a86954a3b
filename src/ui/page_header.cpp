/*
 * Builds a page's title bar and rearranges it as its width changes. The constructor assembles the
 * accent bar, optional icon, labels and actions into a row inside a column, then relayout() takes
 * the metrics for the current width and sets margins, fonts and height caps. The actions sit
 * either in that row or below it in the column; _actionsBelow records which, and relayout() moves
 * them when the metrics ask for the other place. resizeEvent() runs relayout() again when the
 * width differs from the last one handled.
 */
#include "ui/page_header.h"

#include "ui/app_theme.h"
#include "ui/icons.h"
#include "ui/py_action_wrap.h"
#include "ui/responsive.h"
#include "ui/view_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace wexa {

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
    // Plain text, so a title or subtitle containing < or & is shown literally, not read as markup.
    for (QLabel* label : {_title, _subtitle}) {
        label->setWordWrap(true);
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
        // Equal stretch shares the row between the title side and the actions; giveTitleTheRoom()
        // takes the actions' share away.
        _row->addWidget(_actions, 1);
    }
    relayout();
}

QString PageHeader::title() const {
    return _title->text();
}

// A subtitle of spaces alone counts as none: the label is emptied and hidden. Other text is kept
// untrimmed.
void PageHeader::setSubtitle(const QString& subtitle) {
    _subtitle->setText(subtitle.trimmed().isEmpty() ? QString() : subtitle);
    _subtitle->setVisible(!_subtitle->text().isEmpty());
}

// While the actions are below, there is no row stretch to change; the flag makes relayout() add
// them with stretch 0 when they return.
void PageHeader::giveTitleTheRoom() {
    if (_actions != nullptr && !_actionsBelow)
        _row->setStretchFactor(_actions, 0);
    _titleFirst = true;
}

QString PageHeader::subtitle() const {
    return _subtitle->text();
}

void PageHeader::resizeEvent(QResizeEvent* event) {
    SurfaceBox::resizeEvent(event);
    // A change of height alone, such as one that follows from relayout() itself, needs no new
    // pass.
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
    // Measured after the fonts are set, since the caps depend on them: a line spacing of 20 with
    // maxLines 2 gives 40.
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
        _row->addWidget(_actions, _titleFirst ? 0 : 1);
        _actions->setAlignment(FlowLayout::RunAlignment::End);
        _actions->setSpacings(metrics.actionSpacing, metrics.actionSpacing);
    }
}

}  // namespace wexa
