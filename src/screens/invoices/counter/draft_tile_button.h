#pragma once

#include <QAbstractButton>

class QLabel;

namespace wexa::sales {

// One held draft's tile: its text in bold (with a second, lighter line when
// given). The current draft's tile is tinted with the primary colour at 16 %
// and has the stronger border.
class DraftTileButton : public QAbstractButton {
    Q_OBJECT
public:
    DraftTileButton(const QString& title, const QString& detail, bool current,
                    QWidget* parent = nullptr);
    bool isCurrent() const { return _current; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _title;
    QLabel* _detail = nullptr;
    bool _current;
};

}  // namespace wexa::sales
