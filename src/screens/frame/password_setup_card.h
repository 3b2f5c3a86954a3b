#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace wexa {

class BusyButton;

// The card both password screens share: logo, title, sentence, fields, the
// message line and the busy button. Enter moves to the next field and, in the
// last one, presses the button.
class PasswordSetupCard : public QWidget {
    Q_OBJECT
public:
    PasswordSetupCard(QWidget* parent, int logoHeight, const QString& fallbackIcon,
                      const QString& title, const QString& sentence);
    QLineEdit* addField(const QString& label, bool hidden, const QString& text = {});
    void addHint(const QString& hint);
    void finish(const QString& buttonText, Qt::Alignment messageAlignment);
    void display(const QString& message, bool busy);

    QList<QLineEdit*> fields() const { return _fields; }
    QLabel* messageLabel() const { return _message; }
    BusyButton* button() const { return _button; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* _body;
    QList<QLineEdit*> _fields;
    QLabel* _message = nullptr;
    BusyButton* _button = nullptr;
    bool _focused = false;
};

}  // namespace wexa
