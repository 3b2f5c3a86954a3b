#pragma once

#include <QWidget>

class QLabel;

namespace wexa {

// Shown while the start-up sequence runs: the logo, a thin moving bar and
// "loading <company>…".
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

private:
    QLabel* _logo;
    QLabel* _text;
};

// The splash's loading line, by company name.
QString loadingLine(const QString& companyName);

}  // namespace wexa
