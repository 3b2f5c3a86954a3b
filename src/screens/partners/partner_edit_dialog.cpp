/*
 * Fills a form from a PartnerFormValues and reads the widgets back into a new one. The partner's
 * id has no widget: it is kept from the constructor to values() unchanged, so that the one who
 * saves can tell an edit from an addition. The share stays text both ways and is turned into a
 * number only when PartnersLogic saves it.
 */
#include "screens/partners/partner_edit_dialog.h"

#include "screens/partners/partner_dialog_widgets.h"
#include "screens/partners/partners_texts.h"
#include "support/shared_texts.h"
#include "ui/app_theme.h"
#include "ui/content_scroll.h"
#include "ui/dialogs.h"
#include "ui/view_parts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace wexa {

namespace {

using namespace partner_dialog_widgets;

using namespace partners_text;

}  // namespace

PartnerEditDialog::PartnerEditDialog(const PartnerFormValues& values, QWidget* parent)
    : SavingDialog(parent),
      _partnerId(values.id),
      _name(new QLineEdit(values.name)),
      _share(decimalField()),
      _phone(new QLineEdit(values.phone)),
      _nationalId(new QLineEdit(values.nationalId)),
      _notes(notesField(3)),
      _active(new QCheckBox(kActiveSwitch)) {
    // Tests whether an id is present, not its number: formFor gives none for a new partner.
    setWindowTitle(values.id ? kEditPartnerTitle : kAddPartner);
    _share->setText(values.share);
    _notes->setPlainText(values.notes);
    _active->setChecked(values.active);
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(kNameLabel, _name);
    form->addRow(kShareLabel, _share);
    form->addRow(shared_text::kPhone, _phone);
    form->addRow(shared_text::kNationalId, _nationalId);
    form->addRow(shared_text::kNotes, _notes);
    form->addRow(_active);
    auto* column = new QVBoxLayout(this);
    column->addWidget(boldLabel(windowTitle()));
    // Only the form scrolls; the title and the buttons stay outside it and remain in view in a low
    // window.
    column->addWidget(contentScroll(content), 1);
    column->addLayout(dialogButtons(this, kSave));
    fitDialogToWindow(this, 520);
    _name->setFocus();
}

// Reads the widgets at the time of the call, untrimmed, so it has to be called again after the
// user corrects a refused entry.
PartnerFormValues PartnerEditDialog::values() const {
    PartnerFormValues values;
    values.id = _partnerId;
    values.name = _name->text();
    values.share = _share->text();
    values.phone = _phone->text();
    values.nationalId = _nationalId->text();
    values.notes = _notes->toPlainText();
    values.active = _active->isChecked();
    return values;
}

}  // namespace wexa
