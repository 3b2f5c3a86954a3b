/*
 * Shows the opening setup screen and turns clicks and typing into calls on _logic, which holds the
 * records, the entry form and the state flags. Input handlers write into _logic.form or call a
 * flow such as addDraft(), and the logic answers through hooks that end in refresh(),
 * refreshForm() or a notice. refresh() picks one of three stacked pages and, on the content page,
 * redraws header, tiles and table before handing over to refreshForm(). The widgets are built once
 * and then only refilled, hidden or shown, so what they display can be rebuilt from _logic at any
 * time. The constructor has to set the hooks and build the widgets before it starts the first
 * load.
 */
#include "screens/opening/opening_setup_page.h"

#include "screens/opening/opening_bank_dialog.h"
#include "screens/opening/opening_texts.h"
#include "screens/opening/opening_widgets.h"
#include "support/errors.h"
#include "support/shared_texts.h"
#include "support/time_text.h"
#include "support/values.h"
#include "ui/app_theme.h"
#include "ui/busy_button.h"
#include "ui/busy_indicator.h"
#include "ui/dialogs.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/number_text_validator.h"
#include "ui/page_header.h"
#include "ui/py_action_wrap.h"
#include "ui/responsive.h"
#include "ui/saving_dialog.h"
#include "ui/table_rows.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace wexa {

namespace {

using namespace opening_widgets;

// Lays the widgets out in one wrapping row, 10 apart. The wrap is created without a parent, so the
// caller has to put it into a layout, which then takes ownership.
QWidget* wrapOf(const QList<QWidget*>& widgets) {
    auto* wrap = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 10, 10);
    for (QWidget* widget : widgets)
        wrap->addWidget(widget);
    return wrap;
}

// Translates the logic's question into the shared confirmation request and returns the user's
// answer; the cancel label is filled in separately, after the four fields given in the braces.
bool ask(QWidget* parent, const OpeningQuestion& question) {
    ConfirmationRequest request{question.title, question.message, question.confirmLabel,
                                question.destructive};
    request.cancelLabel = question.cancelLabel;
    return DialogPresenter::current().confirm(parent, request);
}

// A small lock beside a title or a chip once the setup is closed.
QLabel* lockMark(QWidget* parent) {
    auto* mark = new QLabel(parent);
    mark->setObjectName(QStringLiteral("openingLock"));
    onThemeChange(mark, [mark] {
        mark->setPixmap(MaterialIcon::pixmap(QStringLiteral("lock"), AppTheme::muted(mark), 18));
    });
    // Starts hidden, because nothing is known about the setup before a load; refresh() shows both
    // locks from lockMarked().
    mark->hide();
    return mark;
}

// The real dialogs: the shared confirmation and the quick add's own dialog.
class WidgetOpeningDialogs : public OpeningDialogs {
public:
    // The parent is borrowed, not owned: it is the page, which itself owns this object.
    explicit WidgetOpeningDialogs(QWidget* parent) : _parent(parent) {}
    bool confirm(const OpeningQuestion& question) override { return ask(_parent, question); }
    // Runs the quick add to its end. The dialog calls the save callback with the four typed texts,
    // and the callback's bool goes back to the dialog.
    void askBankAccount(const BankSave& save) override {
        OpeningBankDialog dialog(_parent);
        // Both captures are references to things that live just as long as this call. That holds
        // because exec() below blocks until the dialog is finished; a dialog shown without
        // blocking would need copies.
        dialog.saveWith([&dialog, &save] {
            return save({dialog.nameField()->text(), dialog.branchField()->text(),
                         dialog.numberField()->text(), dialog.codeField()->text()});
        });
        dialog.exec();
    }

private:
    QWidget* _parent;
};

}  // namespace

// Wires the logic to the page. The logic gets a raw pointer to the dialogs that _dialogs owns, and
// each hook captures this page, so logic and hooks belong to the page and must not be used beyond
// its life.
OpeningSetupPage::OpeningSetupPage(const AppUser& user, QWidget* parent)
    : QWidget(parent),
      _logic(user, todayText()),
      _dialogs(std::make_unique<WidgetOpeningDialogs>(this)) {
    _logic.dialogs = _dialogs.get();
    _logic.onChanged = [this] { refresh(); };
    _logic.onFormChanged = [this] { refreshForm(); };
    _logic.onLoaded = [this] { emit loaded(); };
    _logic.onError = [this](const QString& text) { showError(text); };
    _logic.onNotice = [this](const QString& text) {
        TransientNotice::show(noticeHost(this), text, 4000);
    };
    // Shows the line as soon as a step is reported. Hiding it again is left to refresh(), which
    // ties its visibility to _logic.posting.
    _logic.onProgress = [this](const QString& text) {
        _progress->setText(text);
        _progress->show();
    };
    // The order matters: refresh() dereferences widgets that build() creates, and load() may
    // report back through the hooks, so the widgets have to exist first.
    build();
    load();
}

OpeningSetupPage::~OpeningSetupPage() = default;

// Creates the three pages and arranges the content page. The parts are built in one order and
// placed in another, so moving a card on screen means changing the addWidget calls, not the build
// calls.
void OpeningSetupPage::build() {
    // The pages must be added in the order of OpeningBody: Spinner is 0, Failure 1, Content 2.
    // refresh() casts the enum straight to a stack index, so a page inserted between them would
    // shift what is shown.
    _stack = new QStackedLayout(this);
    _stack->addWidget(buildSpinnerPage());
    _stack->addWidget(buildErrorPage());

    auto* scroll = new QScrollArea;
    // Lets the content follow the width of the view, which the wrapping rows and word-wrapped
    // labels need in order to reflow.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps the scroll area itself out of the Tab order, so the keyboard goes from control to
    // control.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    _contentColumn = new QVBoxLayout(content);
    _contentColumn->setContentsMargins(16, 16, 16, 16);
    _contentColumn->setSpacing(12);

    // Has to come before the header is created below: PageHeader receives _post, _close and
    // _refresh by pointer, and _progress is placed in the column right after it.
    buildHeaderActions();
    QWidget* rules = buildRulesCard();
    QWidget* summary = buildSummaryTiles();
    QWidget* records = buildRecordsCard();
    // Kept in a member because refresh() hides the whole card once the setup is closed.
    _formCard = buildForm();

    _header = new PageHeader(opening_text::kTitle, opening_text::kSubtitleFresh,
                             {_post, _close, _refresh}, QStringLiteral("flag"));
    _header->setObjectName(QStringLiteral("openingHeader"));
    _header->giveTitleTheRoom();
    // The records first, where the page opens: under the finance hub's
    // sections a till's window has no room for them below the rules and the
    // entry form. Their figures follow them, as totals follow a table, and
    // the rules stand with the form they govern.
    _contentColumn->addWidget(_header);
    _contentColumn->addWidget(_progress);
    _contentColumn->addWidget(records);
    _contentColumn->addWidget(summary);
    _contentColumn->addWidget(rules);
    _contentColumn->addWidget(_formCard);
    _contentColumn->addStretch();
    scroll->setWidget(content);
    _stack->addWidget(scroll);
}

QWidget* OpeningSetupPage::buildSpinnerPage() {
    auto* spinnerPage = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinnerPage);
    spinnerColumn->addWidget(new BusyIndicator(spinnerPage, 32), 0, Qt::AlignCenter);
    return spinnerPage;
}

// The load's failure and its retry.
QWidget* OpeningSetupPage::buildErrorPage() {
    auto* errorPage = new QWidget;
    auto* errorColumn = new QVBoxLayout(errorPage);
    errorColumn->addStretch();
    auto* errorIcon = new QLabel;
    errorIcon->setPixmap(
        MaterialIcon::pixmap(QStringLiteral("error_outline"), AppTheme::light().error, 40));
    errorColumn->addWidget(errorIcon, 0, Qt::AlignCenter);
    _errorText = new QLabel;
    _errorText->setWordWrap(true);
    _errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(_errorText);
    auto* retry = new QPushButton(opening_text::kRetry);
    // Retry, the header's refresh button and the constructor share the same load() path, so a
    // retry is an ordinary reload.
    connect(retry, &QPushButton::clicked, this, &OpeningSetupPage::load);
    errorColumn->addWidget(retry, 0, Qt::AlignCenter);
    errorColumn->addStretch();
    return errorPage;
}

// The header's actions and the progress line of a posting.
void OpeningSetupPage::buildHeaderActions() {
    // The two main buttons are created without text, since their wording depends on the width;
    // refresh() sets the short or the long label along with their visibility.
    _post = new QPushButton;
    _close = new QPushButton;
    _refresh = new QPushButton;
    _refresh->setIcon(MaterialIcon::icon(QStringLiteral("refresh"), Qt::white));
    _refresh->setToolTip(opening_text::kRefresh);
    _post->setObjectName(QStringLiteral("openingPost"));
    _close->setObjectName(QStringLiteral("openingClose"));
    connect(_post, &QPushButton::clicked, this, &OpeningSetupPage::postDrafts);
    connect(_close, &QPushButton::clicked, this, &OpeningSetupPage::closeSetup);
    connect(_refresh, &QPushButton::clicked, this, &OpeningSetupPage::load);
    _progress = new QLabel;
    _progress->setObjectName(QStringLiteral("openingProgress"));
    _progress->hide();
}

// The rules of the opening entries, with the lock shown once they are posted.
QWidget* OpeningSetupPage::buildRulesCard() {
    auto* rules = new WexaCard;
    _rulesCard = rules;
    _rulesTitle = boldLabel();
    _rulesTitle->setWordWrap(true);
    auto* rulesHead = new QHBoxLayout;
    _rulesLock = lockMark(rules);
    rulesHead->addWidget(_rulesLock);
    rulesHead->addWidget(_rulesTitle, 1);
    rules->body()->addLayout(rulesHead);
    // Each rule gets its own wrapping label, so long rules break within the card instead of
    // widening it.
    for (const QString& line :
         {opening_text::kRule1, opening_text::kRule2, opening_text::kRule3, opening_text::kRule4,
          opening_text::kRule5, opening_text::kRule6, opening_text::kRule7, opening_text::kRule8}) {
        auto* label = new QLabel(line);
        label->setWordWrap(true);
        rules->body()->addWidget(label);
    }
    auto* equation = boldLabel(opening_text::kEquation);
    equation->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::light().primary.name()));
    rules->body()->addWidget(equation);
    return rules;
}

// The four figures above the form.
QWidget* OpeningSetupPage::buildSummaryTiles() {
    auto* summary = new QWidget;
    // Held as a QBoxLayout so that refresh() can turn its direction, from a row to a column on a
    // phone, without rebuilding the tiles.
    auto* tilesRow = new QBoxLayout(QBoxLayout::LeftToRight, summary);
    _tilesRow = tilesRow;
    tilesRow->setContentsMargins(0, 0, 0, 0);
    tilesRow->setSpacing(8);
    // The order of these labels is the order of _tiles, and refresh() fills them by position: 0
    // status, 1 drafts, 2 posted, 3 the record count. A new tile in the middle means renumbering
    // there as well.
    for (const QString& label : {opening_text::kStatusTile, opening_text::kDraftsTile,
                                 opening_text::kPostedTile, opening_text::kTotalTile}) {
        auto* tile = new WexaCard(nullptr, {10, 8, 10, 8});
        tile->body()->addWidget(new QLabel(label));
        QLabel* value = figureLabel();
        value->setObjectName(QStringLiteral("openingTile"));
        tile->body()->addWidget(value);
        _tiles << value;
        tilesRow->addWidget(tile, 1);
    }
    return summary;
}

// The records already entered, with their chip and their table.
QWidget* OpeningSetupPage::buildRecordsCard() {
    auto* records = new WexaCard;
    records->setObjectName(QStringLiteral("openingRecordsCard"));
    auto* recordsTitle = new QHBoxLayout;
    recordsTitle->addWidget(boldLabel(opening_text::kRecordsTitle));
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("openingRecordsChip"));
    // The rule is bound to the object name so that the border is drawn round the chip alone and is
    // not inherited by the labels inside it.
    chip->setStyleSheet(
        QStringLiteral("#openingRecordsChip { border: 1px solid palette(mid);"
                       "border-radius: 10px; padding: 0px 6px; }"));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(4, 2, 4, 2);
    chipRow->setSpacing(4);
    _chipLock = lockMark(chip);
    chipRow->addWidget(_chipLock);
    _recordsChip = new QLabel;
    chipRow->addWidget(_recordsChip);
    recordsTitle->addWidget(chip);
    recordsTitle->addStretch();
    records->body()->addLayout(recordsTitle);
    // Takes the table's place when there are no records; fillRecords() shows either this label or
    // the table, not both.
    _noRecords = new QLabel(opening_text::kNoRecords);
    _noRecords->setAlignment(Qt::AlignCenter);
    records->body()->addWidget(_noRecords);
    _model = new QStandardItemModel(this);
    // The column order is relied on elsewhere: fillRecords() appends its cells in this order and
    // centres the amount at index 4, and activateRecord() reacts to index 6, the action column.
    _model->setHorizontalHeaderLabels({QStringLiteral("#"), shared_text::kType, shared_text::kDate,
                                       shared_text::kDescription, shared_text::kAmount,
                                       shared_text::kStatus, ui_text::kColumnAction});
    _table = new QTableView;
    _table->setObjectName(QStringLiteral("openingRecords"));
    _table->setModel(_model);
    setUpRowTable(_table);
    _table->verticalHeader()->setDefaultSectionSize(40);
    // Each column as wide as its texts, the description cut first; on a
    // narrow window the table scrolls sideways rather than cut a record's type.
    keepColumnsFitted(_table, 640);
    // Tab leaves the table, so the keyboard reaches the header's actions.
    _table->setTabKeyNavigation(false);
    connect(_table, &QTableView::clicked, this, &OpeningSetupPage::activateRecord);
    // The same widget under a second name: the height set here and the visibility set in
    // fillRecords() act on the table itself.
    _tableScroll = _table;
    _tableScroll->setMinimumHeight(300);
    records->body()->addWidget(_tableScroll, 1);
    return records;
}

// Builds one bank choice with its add button and note. The three pointers are references to the
// caller's members and are filled here, so the receiving and the paying bank each get their own
// widgets from the same code.
QWidget* OpeningSetupPage::bankRow(QComboBox*& choice, QPushButton*& plus, QLabel*& note) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    choice = new QComboBox;
    plus = new QPushButton;
    plus->setIcon(MaterialIcon::icon(QStringLiteral("add"), Qt::white));
    plus->setFixedSize(48, 40);
    row->addWidget(choice, 1);
    row->addWidget(plus);
    column->addLayout(row);
    note = new QLabel;
    note->setObjectName(QStringLiteral("openingBankNote"));
    column->addWidget(note);
    QComboBox* combo = choice;
    // Both rows write the same bankAccountId, so a bank picked in one is also the one shown in the
    // other after refreshForm(). The activated signal fires for the user's choice and not for
    // index changes made by code, so refilling the list in refreshForm() does not write back into
    // the form.
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo](int index) {
        _logic.form.bankAccountId = combo->itemData(index).toLongLong();
        refreshForm();
    });
    connect(plus, &QPushButton::clicked, this, &OpeningSetupPage::quickAddBankAccount);
    return box;
}

QWidget* OpeningSetupPage::buildForm() {
    auto* card = new WexaCard;
    card->setObjectName(QStringLiteral("openingForm"));
    card->body()->addWidget(boldLabel(opening_text::kFormTitle));
    auto* line = new QLabel(opening_text::kFormLine);
    line->setWordWrap(true);
    card->body()->addWidget(line);

    addTypeChips(card->body());
    addDateAndAmount(card->body());
    addDestinationAndFunding(card->body());
    addDetailFields(card->body());
    addPreviewAndAdd(card->body());
    // Comes last because it connects to fields that the steps above create; run earlier, it would
    // be handed pointers that are not set yet.
    bindFormFields();
    return card;
}

// One chip for each kind of opening entry.
void OpeningSetupPage::addTypeChips(QVBoxLayout* body) {
    auto* typeWrap = new PyActionWrap(nullptr, FlowLayout::RunAlignment::Start, 8, 8);
    const QStringList codes = OpeningSetupLogic::typeCodes();
    // The chips are stored in the order of typeCodes(); refreshForm() finds the chosen one by the
    // position of the record type in that same list.
    for (int i = 0; i < codes.size(); ++i) {
        auto* chip = new QPushButton(OpeningSetupLogic::typeLabel(codes[i]));
        chip->setIcon(MaterialIcon::icon(OpeningSetupLogic::typeIcon(codes[i]), Qt::gray));
        // A click toggles a checkable button by itself, so clicking the chosen chip would uncheck
        // it. The refreshForm() call in the handler sets the checked state again from
        // form.recordType.
        chip->setCheckable(true);
        chip->setObjectName(QStringLiteral("openingType_") + codes[i]);
        // Marked by the form itself and kept out of a button group, so Tab
        // visits every chip, not only the chosen one.
        _types << chip;
        typeWrap->addWidget(chip);
        // The code is copied into the handler, since the local list is gone by the time a chip is
        // clicked.
        connect(chip, &QPushButton::clicked, this, [this, code = codes[i]] {
            _logic.chooseType(code);
            refreshForm();
        });
    }
    body->addWidget(typeWrap);
}

void OpeningSetupPage::addDateAndAmount(QVBoxLayout* body) {
    _date = new QLineEdit;
    // Not typed into directly: the calendar writes form.date and refreshForm() copies it here.
    _date->setReadOnly(true);
    _date->setLayoutDirection(Qt::LeftToRight);
    _date->setObjectName(QStringLiteral("openingDate"));
    auto* calendar = new QPushButton;
    calendar->setIcon(MaterialIcon::icon(QStringLiteral("calendar_month"), Qt::white));
    calendar->setToolTip(shared_text::kDate);
    connect(calendar, &QPushButton::clicked, this, &OpeningSetupPage::pickDate);
    auto* dateRow = new QWidget;
    auto* dateLine = new QHBoxLayout(dateRow);
    dateLine->setContentsMargins(0, 0, 0, 0);
    dateLine->addWidget(_date, 1);
    dateLine->addWidget(calendar);
    _amount = new QLineEdit;
    _amount->setObjectName(QStringLiteral("openingAmount"));
    _amount->setLayoutDirection(Qt::LeftToRight);
    acceptArabicDigits(_amount);
    // The box is kept, not just the field, so that caption and field disappear together for an
    // inventory entry, whose amount is shown in the stock value field instead.
    _amountBox = labelled(shared_text::kAmount, _amount);
    body->addWidget(wrapOf({labelled(shared_text::kDate, dateRow), _amountBox}));
}

// The entry's date from a calendar, starting at the date typed.
void OpeningSetupPage::pickDate() {
    QDialog dialog(this);
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* column = new QVBoxLayout(&dialog);
    auto* picker = new QCalendarWidget;
    picker->setDateRange(QDate(2000, 1, 1), QDate(2100, 1, 1));
    const QDate typed = QDate::fromString(_logic.form.date, QStringLiteral("yyyy-MM-dd"));
    // An empty or unreadable date in the form falls back to today as the starting selection; the
    // form itself is not changed by this.
    picker->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    column->addWidget(picker);
    // Accepts on activation, that is a double click or Enter on a day. A single click merely moves
    // the selection, and closing the dialog leaves form.date as it was.
    connect(picker, &QCalendarWidget::activated, &dialog, &QDialog::accept);
    if (dialog.exec() == QDialog::Accepted) {
        _logic.form.date = dateText(picker->selectedDate());
        refreshForm();
    }
}

// Where the money goes and where it comes from, each with its bank.
void OpeningSetupPage::addDestinationAndFunding(QVBoxLayout* body) {
    // The item data holds the code stored in the form, the text is for display. The order counts
    // as well: refreshForm() selects index 1 for BANK and index 0 for anything else.
    _destination = new QComboBox;
    _destination->addItem(shared_text::kCashBoxName, QStringLiteral("CASH"));
    _destination->addItem(shared_text::kBankAccountWord, QStringLiteral("BANK"));
    _destination->setObjectName(QStringLiteral("openingDestination"));
    _receivingBox = labelled(opening_text::kReceivingBank,
                             bankRow(_receivingBank, _receivingPlus, _receivingNote));
    _destinationBox =
        wrapOf({labelled(opening_text::kDestinationLabel, _destination), _receivingBox});
    body->addWidget(_destinationBox);

    // Here the code is looked up with findData(), so these entries may be reordered. The first one
    // is also the fallback for an unknown code.
    _funding = new QComboBox;
    _funding->addItem(opening_text::kFundOwner, QStringLiteral("OWNER"));
    _funding->addItem(opening_text::kFundCash, QStringLiteral("CASH"));
    _funding->addItem(opening_text::kFundBank, QStringLiteral("BANK"));
    _funding->addItem(opening_text::kFundPayable, QStringLiteral("PAYABLE"));
    _funding->setObjectName(QStringLiteral("openingFunding"));
    _payingBox =
        labelled(opening_text::kPayingBank, bankRow(_payingBank, _payingPlus, _payingNote));
    _fundingBox = wrapOf({labelled(opening_text::kFundingLabel, _funding), _payingBox});
    body->addWidget(_fundingBox);
}

// The fields only some kinds show: category, asset, stock line, creditor;
// and the description.
void OpeningSetupPage::addDetailFields(QVBoxLayout* body) {
    _category = new QComboBox;
    _category->setObjectName(QStringLiteral("openingCategory"));
    // The caption's label is kept too, because refreshForm() rewrites it from categoryLabel() as
    // the kind changes; the creditor caption below works the same way.
    _categoryBox = labelled(opening_text::kSetupCategoryLabel, _category, &_categoryLabel, 0);
    body->addWidget(_categoryBox);

    _assetName = new QLineEdit;
    _assetName->setPlaceholderText(opening_text::kAssetHint);
    _usefulLife = new QLineEdit;
    _usefulLife->setPlaceholderText(QStringLiteral("60"));
    _usefulLife->setLayoutDirection(Qt::LeftToRight);
    acceptArabicDigits(_usefulLife);
    _assetBox = wrapOf({labelled(opening_text::kAssetName, _assetName),
                        labelled(opening_text::kUsefulLife, _usefulLife)});
    body->addWidget(_assetBox);

    _item = new QComboBox;
    _quantity = new QLineEdit;
    _unitCost = new QLineEdit;
    _stockValue = new QLineEdit;
    // A computed figure: refreshForm() writes effectiveAmount() into it, so it follows the
    // quantity and the unit cost as they are typed.
    _stockValue->setReadOnly(true);
    for (QLineEdit* field : {_quantity, _unitCost, _stockValue})
        field->setLayoutDirection(Qt::LeftToRight);
    _inventoryBox =
        wrapOf({labelled(opening_text::kItem, _item), labelled(opening_text::kQuantity, _quantity),
                labelled(opening_text::kUnitCost, _unitCost),
                labelled(opening_text::kStockValue, _stockValue)});
    body->addWidget(_inventoryBox);

    _creditor = new QLineEdit;
    _creditorBox = labelled(opening_text::kCreditorLabel, _creditor, &_creditorLabel, 0);
    body->addWidget(_creditorBox);

    _description = new QPlainTextEdit;
    _description->setObjectName(QStringLiteral("openingDescription"));
    _description->setPlaceholderText(opening_text::kDescriptionHint);
    // Without this a multi-line editor would take Tab as a character and hold the keyboard inside
    // the field.
    _description->setTabChangesFocus(true);
    // Room for three lines of text plus 16 pixels for the frame and margins; with a line spacing
    // of 20 that makes 76.
    _description->setFixedHeight(_description->fontMetrics().lineSpacing() * 3 + 16);
    body->addWidget(labelled(opening_text::kDescription, _description, nullptr, 0));
}

// The entry as it will be posted, and the button that adds it.
void OpeningSetupPage::addPreviewAndAdd(QVBoxLayout* body) {
    auto* previewBox = new WexaCard(nullptr, {10, 8, 10, 8});
    previewBox->setObjectName(QStringLiteral("openingPreviewCard"));
    previewBox->body()->addWidget(boldLabel(opening_text::kPreviewHeading));
    _preview = new QLabel;
    _preview->setObjectName(QStringLiteral("openingPreview"));
    _preview->setWordWrap(true);
    previewBox->body()->addWidget(_preview);
    body->addWidget(previewBox);

    _add = new BusyButton(opening_text::kAddButton);
    _add->setObjectName(QStringLiteral("openingAdd"));
    connect(_add, &QPushButton::clicked, this, &OpeningSetupPage::addDraft);
    body->addWidget(_add, 0, Qt::AlignLeading);
}

// Typed texts go to the logic as they change; choices when picked.
void OpeningSetupPage::bindFormFields() {
    // Ties a line field to one text of the form through a member pointer. It uses textEdited,
    // which fires for typing but not for setText(), so the refreshForm() it triggers cannot start
    // it again.
    auto bindLine = [this](QLineEdit* field, QString OpeningEntryForm::*member) {
        connect(field, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            _logic.form.*member = text;
            refreshForm();
        });
    };
    bindLine(_amount, &OpeningEntryForm::amount);
    bindLine(_assetName, &OpeningEntryForm::assetName);
    bindLine(_usefulLife, &OpeningEntryForm::usefulLife);
    bindLine(_quantity, &OpeningEntryForm::quantity);
    bindLine(_unitCost, &OpeningEntryForm::unitCost);
    bindLine(_creditor, &OpeningEntryForm::creditorName);
    connect(_description, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no signal for typing alone: textChanged also fires when refreshForm()
        // sets the text. The flag tells the two apart, so that only the user's edits are stored.
        if (!_syncing)
            _logic.form.description = _description->toPlainText();
    });
    connect(_destination, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        _logic.form.destination = _destination->itemData(index).toString();
        refreshForm();
    });
    connect(_funding, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        _logic.form.fundingSource = _funding->itemData(index).toString();
        refreshForm();
    });
    connect(_category, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // The category has no separate code; the displayed text itself is what the form stores.
        _logic.form.category = _category->itemText(index);
        refreshForm();
    });
    connect(_item, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Goes through chooseItem() instead of setting form.itemId here, so what follows from
        // picking an item stays in the logic; the refresh then shows the result.
        _logic.chooseItem(_item->itemData(index).toLongLong());
        refreshForm();
    });
}

void OpeningSetupPage::load() {
    _logic.load();
}

// Brings the whole page in line with _logic. It can be called at any moment, since it works from
// the current state and not from what changed.
void OpeningSetupPage::refresh() {
    _progress->setVisible(_logic.posting);
    // One reload at a time from this button: it stays disabled until the running load has
    // answered.
    _refresh->setEnabled(!_logic.loading);
    _stack->setCurrentIndex(int(_logic.body()));
    if (_logic.body() == OpeningBody::Failure)
        _errorText->setText(_logic.loadError);
    // Behind the spinner or the failure text the content keeps its last values; they are redrawn
    // when a later load brings the content page back.
    if (_logic.body() != OpeningBody::Content)
        return;
    const bool phone = WexaResponsive::isPhone(this);
    // Remembers which layout was drawn, so that resizeEvent() can tell when the width has crossed
    // into the other one.
    _phone = phone;
    _tilesRow->setDirection(OpeningSetupLogic::tileColumns(phone) == 1 ? QBoxLayout::TopToBottom
                                                                       : QBoxLayout::LeftToRight);
    _rulesLock->setVisible(_logic.lockMarked());
    _chipLock->setVisible(_logic.lockMarked());
    _contentColumn->setContentsMargins(phone ? QMargins(10, 10, 10, 10) : QMargins(16, 16, 16, 16));
    _post->setText(phone ? opening_text::kPostShort : opening_text::kPostLong);
    _close->setText(phone ? ui_text::kClose : opening_text::kCloseLong);
    // Whether a button is shown depends on the records and on the setup being open; whether it can
    // be pressed depends on a save in progress. A button therefore stays in place, greyed out,
    // while saving.
    _post->setVisible(_logic.showPost());
    _close->setVisible(_logic.showClose());
    _post->setEnabled(!_logic.saving);
    _close->setEnabled(!_logic.saving);
    _header->setSubtitle(_logic.subtitle());
    _rulesTitle->setText(_logic.rulesTitle());
    _tiles[0]->setText(_logic.statusText());
    _tiles[1]->setText(_logic.draftsTile());
    _tiles[2]->setText(_logic.postedTile());
    _tiles[3]->setText(QString::number(_logic.records.size()));
    _recordsChip->setText(_logic.recordsChip());
    _formCard->setVisible(!_logic.closed);
    fillRecords();
    // Part of every full redraw of the content, since a load may have changed the items and banks
    // that the form's lists offer.
    refreshForm();
}

bool OpeningSetupPage::spinnerShown() const {
    return _stack->currentIndex() == int(OpeningBody::Spinner);
}

bool OpeningSetupPage::tilesStacked() const {
    return _tilesRow->direction() == QBoxLayout::TopToBottom;
}

void OpeningSetupPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Redraws when the phone layout starts or stops applying, not on each change of size, which
    // would refill the table throughout a drag. While another page is up nothing is needed,
    // because refresh() measures the width again when the content returns.
    if (WexaResponsive::isPhone(this) != _phone && _logic.body() == OpeningBody::Content)
        refresh();
}

// Rebuilds the table from _logic.records, one row for each record in the order given.
void OpeningSetupPage::fillRecords() {
    // Removes the rows and keeps the model's header labels, which clear() would drop too.
    _model->removeRows(0, _model->rowCount());
    const bool dark = AppTheme::isDarkAt(this);
    for (const Row& record : _logic.records) {
        const bool draft = OpeningSetupLogic::isDraft(record);
        QList<QStandardItem*> cells;
        const qint64 id = toInt(record.value(QStringLiteral("id")));
        cells << new QStandardItem(QString::number(id));
        cells << new QStandardItem(OpeningSetupLogic::typeLabel(
            toText(record.value(QStringLiteral("record_type"))).trimmed()));
        cells << new QStandardItem(toText(record.value(QStringLiteral("date"))).trimmed());
        cells << new QStandardItem(toText(record.value(QStringLiteral("description"))).trimmed());
        cells << new QStandardItem(
            OpeningSetupLogic::money(toDouble(record.value(QStringLiteral("amount")))));
        cells << new QStandardItem(draft ? opening_text::kDraftChip : ui_text::kStatusPosted);
        auto* action = new QStandardItem;
        const bool deletable = _logic.deletable(record);
        action->setIcon(MaterialIcon::icon(
            deletable ? QStringLiteral("delete_outline") : QStringLiteral("lock"),
            deletable ? AppTheme::light().error : AppTheme::muted(dark)));
        action->setToolTip(deletable ? opening_text::kDeleteDraft : QString());
        // The action cell carries the id to delete, or 0 for none. Draft 17 in an open setup
        // stores 17, and a click on its icon goes on to deleteDraft(17); the same record once
        // posted stores 0, and activateRecord() ignores the click.
        action->setData(deletable ? id : 0, Qt::UserRole);
        cells << action;
        cells[4]->setTextAlignment(Qt::AlignCenter);
        _model->appendRow(cells);
    }
    _noRecords->setVisible(_logic.records.isEmpty());
    _tableScroll->setVisible(!_logic.records.isEmpty());
}

// Copies the form and the choices from the logic into the widgets, and shows just the boxes that
// the chosen kind needs. It runs after nearly every edit, so it must not disturb the field being
// typed in.
void OpeningSetupPage::refreshForm() {
    // Raised for the whole copy, so that the description's textChanged handler does not take a
    // text set here for typing.
    _syncing = true;
    const OpeningEntryForm& form = _logic.form;
    // A record type missing from the list gives -1, which matches no chip, so none is marked.
    const int typeIndex = static_cast<int>(OpeningSetupLogic::typeCodes().indexOf(form.recordType));
    for (int i = 0; i < _types.size(); ++i) {
        _types[i]->setChecked(i == typeIndex);
        // The chosen type is filled, the others outlined.
        setButtonVariant(_types[i], i == typeIndex ? QString() : QStringLiteral("outlined"));
    }
    _date->setText(form.date);
    // Writes only a text that differs, because setText() moves the cursor to the end. Typing a 5
    // after the 1 of 1200 has already put 15200 into the form, so the texts match here and the
    // cursor stays behind the 5.
    auto setLine = [](QLineEdit* field, const QString& text) {
        if (field->text() != text)
            field->setText(text);
    };
    setLine(_amount, form.amount);
    setLine(_assetName, form.assetName);
    setLine(_usefulLife, form.usefulLife);
    setLine(_quantity, form.quantity);
    setLine(_unitCost, form.unitCost);
    setLine(_creditor, form.creditorName);
    if (_description->toPlainText() != form.description)
        _description->setPlainText(form.description);
    _stockValue->setText(OpeningSetupLogic::money(_logic.effectiveAmount()));
    _amountBox->setVisible(!_logic.isInventory());
    _destinationBox->setVisible(_logic.needsDestination());
    // Both conditions are needed: the form keeps its destination when the kind changes, so BANK
    // may still be stored while the chosen kind has no destination at all. The paying bank below
    // is tested in the same way.
    _receivingBox->setVisible(_logic.needsDestination() && form.destination == "BANK");
    _destination->setCurrentIndex(form.destination == "BANK" ? 1 : 0);
    _fundingBox->setVisible(_logic.needsFunding());
    _payingBox->setVisible(_logic.needsFunding() && form.fundingSource == "BANK");
    // findData() gives -1 for a code that is not in the list; max() turns that into 0, the first
    // entry, so the combo is not left blank.
    _funding->setCurrentIndex(std::max(0, _funding->findData(form.fundingSource)));
    _categoryBox->setVisible(_logic.needsExpenseCategory());
    _categoryLabel->setText(_logic.categoryLabel());
    // Refilled each time because the categories depend on the kind. If the shown category is not
    // among them, the combo stays on the first entry, which adding items to an empty list selects.
    _category->clear();
    _category->addItems(_logic.activeCategories());
    _category->setCurrentText(_logic.shownCategory());
    _assetBox->setVisible(_logic.isAsset());
    _inventoryBox->setVisible(_logic.isInventory());
    _item->clear();
    for (const Row& item : _logic.items)
        _item->addItem(_logic.itemEntry(item), toInt(item.value(QStringLiteral("id"))));
    // The -1 is set on purpose: filling an empty combo selects its first entry, which would show
    // an item that the form does not hold. The bank lists below need the same step.
    _item->setCurrentIndex(form.itemId ? _item->findData(*form.itemId) : -1);
    _creditorBox->setVisible(_logic.needsCreditor());
    _creditorLabel->setText(_logic.creditorLabel());
    // Both lists are filled from the same banks and follow the same bankAccountId, whichever of
    // the two is visible.
    for (QComboBox* banks : {_receivingBank, _payingBank}) {
        banks->clear();
        for (const PaymentAccountOption& option : _logic.banks)
            banks->addItem(option.name, option.accountId);
        banks->setCurrentIndex(form.bankAccountId ? banks->findData(*form.bankAccountId) : -1);
        banks->setEnabled(!_logic.saving && !_logic.closed);
    }
    const bool canAdd = _logic.canAddBank();
    for (QPushButton* plus : {_receivingPlus, _payingPlus}) {
        plus->setEnabled(canAdd);
        // The tooltip explains the state: what the button adds when it is enabled, the lacking
        // permission when it is not.
        plus->setToolTip(canAdd ? opening_text::kQuickAddTip : opening_text::kNoBankPermission);
    }
    _receivingNote->setText(_logic.bankNote());
    _payingNote->setText(_logic.bankNote());
    _preview->setText(_logic.accountingPreview());
    _add->setBusy(_logic.saving);
    // Lowered last; a widget update placed after this line could write back into the form.
    _syncing = false;
}

// Shows the text if the page is visible or its window is not hidden, so an error still appears
// while the page is covered by another within an open window. With the window hidden the text is
// dropped.
void OpeningSetupPage::showError(const QString& text) {
    if (isVisible() || !window()->isHidden())
        TransientNotice::show(noticeHost(this), text, 5000);
}

void OpeningSetupPage::activateRecord(const QModelIndex& index) {
    // The other columns hold plain texts, and clicking them does nothing.
    if (index.column() != 6)
        return;
    const qint64 id = _model->item(index.row(), 6)->data(Qt::UserRole).toLongLong();
    if (id > 0)
        deleteDraft(id);
}

// Passes the id on without asking anything itself; questions to the user go through the dialogs
// object given to the logic. The methods below forward their flows in the same way.
void OpeningSetupPage::deleteDraft(qint64 recordId) {
    _logic.deleteDraft(recordId);
}

void OpeningSetupPage::addDraft() {
    _logic.addDraft();
}

void OpeningSetupPage::postDrafts() {
    _logic.postDrafts();
}

void OpeningSetupPage::closeSetup() {
    _logic.closeSetup();
}

// Reached from the add button of either bank row; since both rows share one bank choice, it need
// not know which was pressed.
void OpeningSetupPage::quickAddBankAccount() {
    _logic.quickAddBankAccount();
}

}  // namespace wexa
