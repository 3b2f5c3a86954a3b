#pragma once

#include <QDialog>

class QVBoxLayout;

namespace wexa {

// A modal panel that rises from the bottom edge of the window, full width,
// with rounded top corners; the caller fills content() and calls exec().
class BottomSheet : public QDialog {
    Q_OBJECT
public:
    explicit BottomSheet(QWidget* anchor);
    QVBoxLayout* content() const { return _content; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _anchor;
    QVBoxLayout* _content;
};

}  // namespace wexa
