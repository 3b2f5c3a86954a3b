#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wexa {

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

// The screen's header line, by company name.
QString startupTitle(const QString& companyName);

}  // namespace wexa
