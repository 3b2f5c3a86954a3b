#pragma once

#include <QPushButton>
#include <QString>

namespace wexa {

class BusyIndicator;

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

}  // namespace wexa
