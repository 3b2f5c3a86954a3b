/*
 * Builds a form from the fields record_form derives from a table definition, and saves what was
 * typed. The inputs are kept in the order of those fields, and save hands their texts back to
 * record_form::collect by position. Saving then asks for confirmation and calls the writer, where
 * these were given; the first refusal ends it with the form unchanged.
 */
#include "screens/shell/edit_record_dialog.h"

#include "screens/shell/shell_texts.h"
#include "ui/dialogs.h"
#include "ui/number_text_validator.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/refused_field.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace wexa {

namespace {

// A null field gives empty text too, since qobject_cast passes null through; fieldText relies on
// this for an unknown column.
QString textOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(field))
        return box->toPlainText();
    return {};
}

}  // namespace

// The row may be null, which means adding, and is read only here for the initial texts. The
// definition is copied because save needs it later.
EditRecordDialog::EditRecordDialog(const TableDefinition& definition, const Row* row,
                                   QWidget* parent)
    : SavingDialog(parent),
      _definition(definition),
      _save(new QPushButton(shell_text::kSave)),
      _cancel(new QPushButton(shell_text::kCancel)) {
    setModal(true);
    const QString title =
        (row ? shell_text::kEditDialog : shell_text::kAddDialog).arg(definition.title());
    setWindowTitle(title);
    setMinimumWidth(320);
    fitDialogToWindow(this, 860);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 14);
    column->setSpacing(12);
    auto* heading = new QLabel(title);
    QFont font = heading->font();
    font.setPixelSize(18);
    font.setWeight(QFont::ExtraBold);
    heading->setFont(font);
    column->addWidget(heading);

    auto* grid = new PyFormGrid({}, 260, 8, 8);
    for (const EditField& field : record_form::fields(definition, row)) {
        auto* cell = new QWidget;
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(3);
        auto* label = new QLabel(field.label);
        label->setProperty("role", QStringLiteral("fieldLabel"));
        cellColumn->addWidget(label);
        QWidget* input = nullptr;
        if (field.multiline) {
            auto* box = new QPlainTextEdit(field.initialText);
            // Three lines of the box's own font plus 18 pixels: a line spacing of 20 gives 78.
            box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 18);
            input = box;
        } else {
            auto* line = new QLineEdit(field.initialText);
            if (field.numeric) {
                // Only digits, the point and the minus, as on a numeric keypad.
                line->setValidator(new NumberTextValidator(
                    QRegularExpression(QStringLiteral("[0-9.\\-]*")), line));
                line->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
                line->setLayoutDirection(Qt::LeftToRight);
            }
            input = line;
        }
        // The object name carries the column, which is how field() finds the input to focus after
        // a refusal.
        input->setObjectName(field.column);
        label->setBuddy(input);
        cellColumn->addWidget(input);
        if (field.required)
            cellColumn->addWidget(new PyMuted(ui_text::kRequiredHint));
        // Every field must add exactly one input here: a skipped one would shift each later text
        // to the wrong column in save.
        _fields.append(input);
        grid->addField(cell);
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setMinimumWidth(560);
    // Tall enough for the whole form, up to what a 720-high window leaves
    // around the heading and the actions; a longer form scrolls.
    const int formHeight = grid->layout()->heightForWidth(800) + 8;
    // A form needing 300 pixels asks for 300; one needing 700 asks for 460.
    scroll->setMinimumHeight(std::min(formHeight, 460));
    column->addWidget(scroll, 1);

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    _cancel->setProperty("variant", QStringLiteral("text"));
    // Otherwise Cancel would become the default button on taking focus, and Enter would no longer
    // mean Save.
    _cancel->setAutoDefault(false);
    _save->setDefault(true);
    actions->addWidget(_cancel);
    actions->addWidget(_save);
    column->addLayout(actions);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_save, &QPushButton::clicked, this, &QDialog::accept);
    // The button only calls accept; save tells through its result whether the form may close.
    saveWith([this] { return save(); });
    if (!_fields.isEmpty())
        _fields.first()->setFocus();
}

QWidget* EditRecordDialog::field(const QString& column) const {
    for (QWidget* input : _fields) {
        if (input->objectName() == column)
            return input;
    }
    return nullptr;
}

QString EditRecordDialog::fieldText(const QString& column) const {
    return textOf(field(column));
}

bool EditRecordDialog::save() {
    QStringList texts;
    for (QWidget* input : _fields)
        texts.append(textOf(input));
    // Stops at the first required field left blank and names its column, so the focus can go
    // there.
    EditOutcome outcome = record_form::collect(_definition, texts);
    if (!outcome.values) {
        TransientNotice::show(this, outcome.notice);
        focusRefusedField(field(outcome.column));
        return false;
    }
    // Asked only once the values are complete, and before anything is written.
    if (_confirm && !_confirm(this))
        return false;
    if (_write) {
        // An empty answer means the write succeeded; other text is the notice to show.
        const QString refusal = _write(*outcome.values);
        if (!refusal.isEmpty()) {
            TransientNotice::show(this, refusal);
            return false;
        }
    }
    // Set last, so a save that was refused or not confirmed leaves values() as it was.
    _values = std::move(outcome.values);
    return true;
}

}  // namespace wexa
