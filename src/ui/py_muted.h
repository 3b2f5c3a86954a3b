#pragma once

#include <QLabel>
#include <QString>

namespace wexa {

// A small line of secondary text.
class PyMuted : public QLabel {
    Q_OBJECT
public:
    explicit PyMuted(const QString& text, QWidget* parent = nullptr,
                     Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter);
};

}  // namespace wexa
