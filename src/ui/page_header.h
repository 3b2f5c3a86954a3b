#pragma once

#include "ui/surface_box.h"

#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace wexa {

class PyActionWrap;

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

}  // namespace wexa
