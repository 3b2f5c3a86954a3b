#pragma once

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace wexa {

namespace sales {
class CounterSalesLogic;
}

// The widths of a wide cart line's cells but the item name's, shared by the
// lines and the cart's header; compact where the invoice column is narrow.
struct CartColumns {
    int id = 40;
    int unit = 105;
    int price = 78;
    int step = 34;
    int quantity = 82;
    int total = 92;
    int spacing = 12;
    // Everything but the item column, the line's margins included.
    int fixedWidth() const {
        return id + unit + price + 2 * step + quantity + total + 8 * spacing + 8;
    }
};
CartColumns cartColumns(bool compact);

// One cart line: made once per line, its editors never re-created while the
// line lives. Wide, the eight cells of a cart table row; as a card (the
// phone arrangement), the name and a delete button over the price, unit and
// quantity blocks and the line total. The same widgets are laid out anew,
// so a field being typed into keeps its focus and text.
class CartLineWidget : public QWidget {
public:
    // `moving` is true while the page moves its regions: a field that loses
    // the focus then is not formatted, since it gets it back at once.
    CartLineWidget(QWidget* page, sales::CounterSalesLogic& logic, int index, bool card,
                   const bool& moving);

    void setCard(bool card);
    // The wide line's cells; `nameWidth` is the item column's as shown.
    void setColumns(const CartColumns& columns, int nameWidth);
    bool isCard() const { return _card; }
    // Card: two blocks a row (false: one, full width).
    bool blocksPaired() const { return _paired; }
    void setIndex(int index) { _index = index; }
    QLineEdit* quantityField() const { return _qty; }
    QComboBox* unitField() const { return _unit; }
    // The line's Tab stops in reading order.
    QList<QWidget*> tabStops() const;
    QToolButton* deleteButton() const { return _delete; }
    QLabel* totalLabel() const { return _total; }

    // Everything from the line, as changed from elsewhere.
    void showValues();
    void showTotal();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void showName();

    sales::CounterSalesLogic& _logic;
    int _index;
    const bool& _moving;
    bool _card = false;
    bool _paired = true;
    bool _placed = false;
    QLabel* _id;
    QLabel* _name;
    QToolButton* _delete;
    QLabel* _priceLabel;
    QLabel* _unitLabel;
    QLabel* _qtyLabel;
    QLabel* _totalCaption;
    QComboBox* _unit;
    QLineEdit* _price;
    QPushButton* _minus;
    QLineEdit* _qty;
    QPushButton* _plus;
    QLabel* _total;
    CartColumns _columns;
    int _nameWidth = 0;
};

}  // namespace wexa
