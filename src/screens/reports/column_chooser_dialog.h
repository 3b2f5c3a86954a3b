#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QList>
#include <QPushButton>
#include <QSet>

namespace wexa {

// The column chooser: one box per header; "اعتماد" only while one is ticked.
class ColumnChooserDialog : public QDialog {
    Q_OBJECT
public:
    ColumnChooserDialog(const QString& title, const QStringList& headers, const QSet<int>& visible,
                        QWidget* parent = nullptr);
    QSet<int> chosen() const;
    const QList<QCheckBox*>& boxes() const { return _boxes; }
    QPushButton* applyButton() const { return _apply; }

private:
    QList<QCheckBox*> _boxes;
    QPushButton* _apply;
};

}  // namespace wexa
