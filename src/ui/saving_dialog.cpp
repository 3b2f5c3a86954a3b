#include "ui/saving_dialog.h"

#include "ui/transient_notice.h"

#include <QApplication>
#include <QList>
#include <QPointer>

namespace wexa {

void SavingDialog::accept() {
    // A second Enter while the save asks its confirmation must not save twice.
    if (_saving)
        return;
    if (_save) {
        const QList<TransientNotice*> before = findChildren<TransientNotice*>();
        _saving = true;
        const QPointer<SavingDialog> alive(this);
        const bool saved = _save();
        if (alive == nullptr)
            return;
        _saving = false;
        if (!saved)
            return;
        // What the save said as it succeeded is read on the window the form
        // gives way to.
        if (QWidget* back = parentWidget()) {
            for (TransientNotice* notice : findChildren<TransientNotice*>()) {
                if (!before.contains(notice))
                    TransientNotice::show(back, notice->text());
            }
        }
    }
    QDialog::accept();
}

QWidget* noticeHost(QWidget* page) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && modal != page->window())
        return modal;
    return page;
}

}  // namespace wexa
