#pragma once

#include "ui/flow_layout.h"
#include "ui/responsive.h"
#include "ui/shared_views.h"

#include <QScrollArea>

class QPropertyAnimation;
class QVBoxLayout;

namespace wexa {

// An inset panel that shows or hides its child with a 160 ms ease-out change
// of height and opacity; collapsed, it takes no height.
class WexaDisclosurePanel : public QWidget {
    Q_OBJECT
public:
    explicit WexaDisclosurePanel(QWidget* child, bool expanded = false, QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool isExpanded() const { return _expanded; }

private:
    void updateMargins();

    SurfaceBox* _box;
    QVBoxLayout* _outer;
    QPropertyAnimation* _animation;
    bool _expanded;
};

// Cells of equal width: the column count follows the width class of the room
// the grid is given.
class WexaResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    explicit WexaResponsiveGrid(const QList<QWidget*>& children,
                                WexaResponsive::GridColumns columns = {}, int spacing = 8,
                                int runSpacing = 8, QWidget* parent = nullptr);
    WexaResponsive::GridLayout layoutFor(int width) const;
    // For a screen whose column counts follow its own width.
    void setColumns(WexaResponsive::GridColumns columns);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    FlowLayout* _flow;
    WexaResponsive::GridColumns _columns;
    int _spacing;
    int _runSpacing;
};

// A form's fields in equal columns: floor(width / minCellWidth), 1 to 4.
class PyFormGrid : public QWidget {
    Q_OBJECT
public:
    explicit PyFormGrid(const QList<QWidget*>& children, int minCellWidth = 230, int spacing = 8,
                        int runSpacing = 8, QWidget* parent = nullptr);
    void addField(QWidget* field);
    WexaResponsive::GridLayout layoutFor(int width) const;

private:
    FlowLayout* _flow;
    int _minCellWidth;
    int _spacing;
    int _runSpacing;
};

// A frameless scroll area that sizes its content to its width; the area is
// no Tab stop, the content's controls are.
QScrollArea* contentScroll(QWidget* content = nullptr);

// Shows its child as it is, or at its minimum height inside a vertical scroll
// with a bar always shown when the room is lower than that by more than 0.5.
// A child that cannot be made as low as the room scrolls with its bar too.
class WexaPageViewport : public QScrollArea {
    Q_OBJECT
public:
    explicit WexaPageViewport(QWidget* child, int minHeight, QWidget* parent = nullptr);
    bool scrolls() const { return _scrolls; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    int _minHeight;
    bool _scrolls = false;
};

// The sections of a page from top to bottom. From 680 x 680 they share the
// page's height; smaller, the page scrolls and each flexible section gets a
// fixed height of 0.72 of the page's height, held to 340..720.
class PyPageFrame : public QScrollArea {
    Q_OBJECT
public:
    explicit PyPageFrame(QWidget* parent = nullptr, QMargins padding = {});
    void addSection(QWidget* section, bool flexible = false);
    bool scrolls() const { return _layout.scrolls; }
    WexaResponsive::PageFrameLayout frameLayout() const { return _layout; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* _content;
    QVBoxLayout* _column;
    QList<std::pair<QWidget*, bool>> _sections;
    WexaResponsive::PageFrameLayout _layout;
};

// A wide table in a sideways scroll: the table is at least minWidth wide and
// the bar's thumb stays visible while it is wider than the room.
class PyTableScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit PyTableScroll(QWidget* table, int minWidth, QMargins padding = {},
                           QWidget* parent = nullptr);
    WexaResponsive::TableScrollLayout scrollLayout() const { return _layout; }
    int minWidth() const { return _minWidth; }
    // For a table whose columns come and go.
    void setMinWidth(int minWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    QWidget* _holder;
    int _minWidth;
    QMargins _padding;
    WexaResponsive::TableScrollLayout _layout;
};

}  // namespace wexa
