#pragma once

#include <QDialog>

class QPushButton;

namespace wexa {

// A question with a back button and one that answers yes.
class ArchiveQuestionDialog : public QDialog {
    Q_OBJECT
public:
    ArchiveQuestionDialog(QWidget* parent, const QString& title, const QString& message,
                          const QString& backLabel, const QString& yesLabel, bool alert);

private:
    QPushButton* _yes;
};

}  // namespace wexa
