#pragma once

#include "ui/responsive.h"

#include <QList>
#include <QMargins>
#include <QScrollArea>

#include <utility>

class QVBoxLayout;

namespace wexa {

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

}  // namespace wexa
