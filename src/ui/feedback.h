#pragma once

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class QVariantAnimation;
class QVBoxLayout;

namespace wexa {

// An indeterminate spinner: a turning arc in the given colour.
class BusyIndicator : public QWidget {
    Q_OBJECT
public:
    explicit BusyIndicator(QWidget* parent = nullptr, int size = 18, QColor color = {});
    void setColor(const QColor& color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* _spin;
    int _size;
    QColor _color;
};

// A button that, while busy, is disabled and shows a small white spinner in
// place of its text.
class BusyButton : public QPushButton {
    Q_OBJECT
public:
    explicit BusyButton(const QString& text, QWidget* parent = nullptr);
    void setBusy(bool busy);
    bool isBusy() const { return _busy; }
    QString label() const { return _label; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BusyIndicator* _spinner;
    QString _label;
    bool _busy = false;
};

// A floating notice near the bottom of the window that goes by itself.
class TransientNotice : public QLabel {
    Q_OBJECT
public:
    // Shows the text over the window that holds `anchor` for `milliseconds`.
    static TransientNotice* show(QWidget* anchor, const QString& text, int milliseconds = 4000);

private:
    TransientNotice(QWidget* window, const QString& text);
    void place();
    bool eventFilter(QObject* object, QEvent* event) override;
};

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
