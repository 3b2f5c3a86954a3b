#pragma once

#include <QWidget>

class QLabel;

namespace wexa {

// A full-page view that shows one message in the middle: a title and a body
// whose text keeps its own direction (Arabic sentences, Latin paths).
class MessageView : public QWidget {
    Q_OBJECT
public:
    explicit MessageView(QWidget* parent = nullptr);
    void showMessage(const QString& title, const QString& body);
    QString title() const;
    QString body() const;

private:
    QLabel* _title;
    QLabel* _body;
};

}  // namespace wexa
