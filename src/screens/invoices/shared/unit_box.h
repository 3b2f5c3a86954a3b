#pragma once

#include <QComboBox>
#include <QStringList>

namespace wexa {

// The unit names an item card gives by itself: the medicine card's levels,
// the item form's and the quick edit's purchase units, and the fallback of
// the opening stock. A name typed by hand may be longer; the box elides it.
QStringList standardUnitNames();

// The width a unit box needs to show each of `names` whole: the longest
// name in the box's font plus the frame, padding and arrow its style gives.
int unitBoxWidthFor(QComboBox* box, const QStringList& names);

// That width for the standard names, measured on a box in the application's
// current style and font (kept until the theme or the font changes).
int standardUnitBoxWidth();

// The unit choice of an invoice line: a name wider than its room is cut at
// its end with an ellipsis (never at its start, where the toolkit would cut
// a right-to-left name to another word), and its tooltip then gives the
// whole name.
class UnitBox : public QComboBox {
    Q_OBJECT
public:
    explicit UnitBox(QWidget* parent = nullptr);
    // The text the box shows for its current name in its present width.
    QString shownText() const;
    // The width the box gives its name's text.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshTip();
};

}  // namespace wexa
