#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wexa {

class CardPage;

// Shown while the start-up sequence runs: the logo, a thin moving bar and
// "loading <company>…".
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    QString loadingText() const;
    bool showsLogoImage() const;

private:
    QLabel* _logo;
    QLabel* _text;
};

// Shown when the start-up failed: the failure's text exactly as received, in
// a scrolling box, and a retry.
class StartupErrorScreen : public QWidget {
    Q_OBJECT
public:
    StartupErrorScreen(const QString& error, std::function<void()> retry,
                       QWidget* parent = nullptr);
    QString titleText() const;
    QString errorText() const;
    QPushButton* retryButton() const { return _retry; }

private:
    QLabel* _title;
    QPlainTextEdit* _error;
    QPushButton* _retry;
};

// The header line of both screens, by company name.
QString startupTitle(const QString& companyName);
QString loadingLine(const QString& companyName);

}  // namespace wexa
