#pragma once

#include <QDialog>

#include <functional>

namespace wexa {

// A form that closes only once what it holds is saved. Its confirm button
// accepts as any dialog's does; accept() first runs the save, and a save that
// is refused (it returns false, having shown why over the form) keeps the
// form open with every value typed, so the person corrects one field rather
// than typing the whole form again. Cancel and Esc close it as ever.
class SavingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Runs on accept(); true once the values are written (or nothing needs
    // writing), then the form closes.
    void saveWith(std::function<bool()> save) { _save = std::move(save); }

    void accept() override;

private:
    std::function<bool()> _save;
    bool _saving = false;
};

// Where a page's notice is read: over the form it has open (the modal
// dialog in front of it), else over the page itself.
QWidget* noticeHost(QWidget* page);

}  // namespace wexa
