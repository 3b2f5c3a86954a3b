#pragma once

#include <QLabel>
#include <QString>

namespace wexa {

// A floating notice near the bottom of the window that goes by itself.
class TransientNotice : public QLabel {
    Q_OBJECT
public:
    // Shows the text over the window that holds `anchor` for `milliseconds`.
    static TransientNotice* show(QWidget* anchor, const QString& text, int milliseconds = 4000);
    // A notice never covers the totals: it stands above every shown totals
    // strip of its window, and above every widget marked here (a till's
    // scan and cash row beside them). Over a form it stands clear of the
    // form's buttons, and of its fields too where the form has room.
    static void keepClear(QWidget* widget);
    // Whether a notice keeps clear of the widget.
    static bool keptClear(const QWidget* widget);

private:
    TransientNotice(QWidget* window, const QString& text);
    void place();
    bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace wexa
