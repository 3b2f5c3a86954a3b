/*
 * Builds the scrolled entry form for a medicine and its first batch, and turns what was typed into
 * one row. The constructor lays out the fields, then wires them, then draws the status and
 * conversion lines, an order the later steps rely on because they look fields up by key. Name
 * edits flow to the ingredient suggestion, which calls back to fill the ingredient field and
 * refresh its status. Submitting reads the widgets into the form logic, stores the row and accepts
 * the dialog. Meanwhile a worker learns from the kept cards, and the destructor waits for it.
 */
#include "screens/invoices/purchases/add_medicine_dialog.h"

#include "screens/invoices/purchases/purchase_texts.h"
#include "support/logging.h"
#include "support/shared_texts.h"
#include "ui/busy_indicator.h"
#include "ui/content_scroll.h"
#include "ui/icons.h"
#include "ui/number_text_validator.h"
#include "ui/transient_notice.h"
#include "ui/ui_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace wexa {

namespace {

QLabel* sectionHeading(const QString& label) {
    auto* heading = new QLabel(label);
    heading->setStyleSheet(QStringLiteral("font-weight:800;font-size:14px;"));
    return heading;
}

// The visible name is only a label; the code beside it is what form() reads back through
// currentData(). Qt selects the first entry added to an empty combo box, so both lists built here
// start on BOX.
QComboBox* unitList() {
    auto* list = new QComboBox;
    list->addItem(purchase_text::kBoxUnit, QStringLiteral("BOX"));
    list->addItem(purchase_text::kStripUnit, QStringLiteral("STRIP"));
    list->addItem(shared_text::kPillUnit, QStringLiteral("BASE"));
    return list;
}

}  // namespace

// Lays the form's fields out in two columns: a full-width row, or a half
// that fills the next free column.
class AddMedicineDialog::GridPlacer {
public:
    explicit GridPlacer(QGridLayout* grid) : _grid(grid) {}
    // Any span other than 2 counts as a half. Halves must come in pairs before a full-width row:
    // only the second half moves _row on, so a full row after a lone half would land on the same
    // grid row. In the identity fields, strength and form take row 5, maker and pack row 6, and
    // the next heading row 7.
    void add(QWidget* widget, int span = 2) {
        if (span == 2) {
            _grid->addWidget(widget, _row++, 0, 1, 2);
            _column = 0;
        } else {
            _grid->addWidget(widget, _row, _column);
            // Flips between 0 and 1; coming back to 0 means that both halves of the row are taken.
            _column = 1 - _column;
            if (_column == 0)
                ++_row;
        }
    }

private:
    QGridLayout* _grid;
    int _row = 0;
    int _column = 0;
};

AddMedicineDialog::AddMedicineDialog(QWidget* parent, purchase::IngredientSuggestion::Lookup lookup)
    : SavingDialog(parent) {
    // Child widgets inherit the direction, so column 0 of the grid stands on the right and the
    // first half of each pair is read first.
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    setWindowTitle(purchase_text::kAddNewItem);
    resize(620, 720);
    _timer = new QTimer(this);
    _timer->setSingleShot(true);
    // The suggestion owns no timer: it asks for a start or stop through these callbacks and is
    // told of the timeout by timerFired(). Starting a running single-shot timer restarts it, so a
    // burst of requests ends in one firing. The timer must exist before the suggestion, since both
    // callbacks use it.
    _suggestion = std::make_unique<purchase::IngredientSuggestion>(
        std::move(lookup), [this](int ms) { _timer->start(ms); }, [this] { _timer->stop(); });
    connect(_timer, &QTimer::timeout, this, [this] { _suggestion->timerFired(); });

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // One placer goes through all the add methods and carries the current row with it, so the
    // order of the calls below is the order on screen.
    GridPlacer place(grid);
    // A default-constructed form supplies the starting strips, units, alert level and quantity, so
    // these values are kept in the logic class and not repeated here.
    const purchase::AddMedicineLogic defaults;
    addIdentityFields(place);
    addUnitFields(place, defaults);
    addPriceFields(place);
    addBatchFields(place, defaults);
    addActions(content);
    // Must follow the add methods: field() returns null for a key not yet inserted, and the
    // connections use the result unchecked.
    connectFields();
    refreshStatus();
    // Starting texts are set before the signals are connected, so no textChanged has drawn this
    // line yet. It goes through form(), which reads every field, and so has to wait until all of
    // them are made.
    refreshConversion();
    field(QStringLiteral("name"))->setFocus();
    startLearning();
}

// The name, barcode and ingredient with the suggestion's status, then what
// the card says of the medicine.
void AddMedicineDialog::addIdentityFields(GridPlacer& place) {
    // addField() returns the edit, while the grid needs the box that holds both label and edit.
    // That box is the edit's parent, because adding the edit to the box's layout reparents it.
    place.add(
        addField(QStringLiteral("name"), purchase_text::kAmName, purchase_text::kAmNameHint, {})
            ->parentWidget());
    place.add(addField(QStringLiteral("barcode"), purchase_text::kAmBarcode,
                       purchase_text::kAmBarcodeHint, {})
                  ->parentWidget());
    place.add(addField(QStringLiteral("ingredient"), ui_text::kNewItemIngredient,
                       purchase_text::kAmIngredientHint, {})
                  ->parentWidget());
    _status = new QLabel;
    _status->setWordWrap(true);
    _status->setStyleSheet(QStringLiteral("color:gray;"));
    _again = new QPushButton(purchase_text::kAiAgain);
    _again->setProperty("variant", QStringLiteral("outlined"));
    _confidence = new QProgressBar;
    _confidence->setRange(0, 100);
    _confidence->setTextVisible(false);
    _confidence->setFixedHeight(6);
    auto* statusBox = new QWidget;
    auto* statusRow = new QGridLayout(statusBox);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(_status, 0, 0);
    statusRow->addWidget(_again, 0, 1);
    place.add(statusBox);
    // A row of the form's own grid, so the bar always has its room under the
    // status, however many lines the status wraps to.
    place.add(_confidence);
    place.add(addField(QStringLiteral("strength"), ui_text::kNewItemStrength,
                       QStringLiteral("500 mg"), {})
                  ->parentWidget(),
              1);
    place.add(
        addField(QStringLiteral("form"), ui_text::kNewItemForm, purchase_text::kAmFormHint, {})
            ->parentWidget(),
        1);
    place.add(addField(QStringLiteral("maker"), ui_text::kNewItemMaker, {}, {})->parentWidget(), 1);
    place.add(
        addField(QStringLiteral("pack"), purchase_text::kAmPack, purchase_text::kAmPackHint, {})
            ->parentWidget(),
        1);
}

// The unit names, how many make a box, the alert level and what may be sold.
void AddMedicineDialog::addUnitFields(GridPlacer& place,
                                      const purchase::AddMedicineLogic& defaults) {
    place.add(sectionHeading(purchase_text::kAmUnitsHeading));
    // The unit name serves as both hint and starting value: the field opens filled, and when
    // cleared it shows the same word as a placeholder while form() reads an empty text.
    place.add(addField(QStringLiteral("boxName"), purchase_text::kAmBoxName,
                       purchase_text::kBoxUnit, purchase_text::kBoxUnit)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("stripName"), purchase_text::kAmStripName,
                       purchase_text::kStripUnit, purchase_text::kStripUnit)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("baseName"), purchase_text::kAmBaseName,
                       shared_text::kPillUnit, shared_text::kPillUnit)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("strips"), ui_text::kNewItemStripsPerBox, {},
                       defaults.stripsPerBox, true)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("perStrip"), ui_text::kNewItemUnitsPerStrip, {},
                       defaults.unitsPerStrip, true)
                  ->parentWidget(),
              1);
    place.add(
        addField(QStringLiteral("alert"), purchase_text::kAmAlert, {}, defaults.alertLevel, true)
            ->parentWidget(),
        1);
    _conversion = new QLabel;
    _conversion->setStyleSheet(QStringLiteral("color:gray;"));
    place.add(_conversion);
    auto* chips = new QWidget;
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    _sellBox = new QCheckBox(purchase_text::kAmSellBox);
    _sellStrip = new QCheckBox(purchase_text::kAmSellStrip);
    _sellBase = new QCheckBox(purchase_text::kAmSellBase);
    for (QCheckBox* chip : {_sellBox, _sellStrip, _sellBase}) {
        chip->setChecked(true);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    place.add(chips);
    _defaultSale = unitList();
    _purchaseUnit = unitList();
    // The two lists get the same label-over-input box that addField() makes, but they are not in
    // _fields; form() reaches them through their own pointers.
    for (auto [combo, label] : {std::pair{_defaultSale, ui_text::kNewItemDefaultSale},
                                std::pair{_purchaseUnit, ui_text::kNewItemDefaultPurchase}}) {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(label));
        column->addWidget(combo);
        place.add(box, 1);
    }
}

void AddMedicineDialog::addPriceFields(GridPlacer& place) {
    place.add(addField(QStringLiteral("purchasePrice"), purchase_text::kAmPurchasePrice, {},
                       QStringLiteral("0"), true)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("boxPrice"), ui_text::kNewItemBoxPrice, {},
                       QStringLiteral("0"), true)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("stripPrice"), ui_text::kNewItemStripPrice, {},
                       QStringLiteral("0"), true)
                  ->parentWidget(),
              1);
    place.add(addField(QStringLiteral("basePrice"), ui_text::kNewItemBasePrice, {},
                       QStringLiteral("0"), true)
                  ->parentWidget(),
              1);
}

// The first batch: its quantity, lot and dates.
void AddMedicineDialog::addBatchFields(GridPlacer& place,
                                       const purchase::AddMedicineLogic& defaults) {
    place.add(sectionHeading(purchase_text::kAmBatchHeading));
    place.add(addField(QStringLiteral("quantity"), purchase_text::kAmQuantity, {},
                       defaults.quantity, true)
                  ->parentWidget(),
              1);
    place.add(
        addField(QStringLiteral("lot"), QStringLiteral("LOT / BATCH"), {}, {})->parentWidget(), 1);
    place.add(
        addField(QStringLiteral("mfg"), purchase_text::kColumnMfg, QStringLiteral("YYYY-MM-DD"), {})
            ->parentWidget(),
        1);
    place.add(addField(QStringLiteral("expiry"), purchase_text::kColumnExpiry,
                       QStringLiteral("YYYY-MM-DD"), {})
                  ->parentWidget(),
              1);
}

// The scrolled form over the cancel and add buttons.
void AddMedicineDialog::addActions(QWidget* content) {
    auto* scroll = contentScroll(content);
    auto* cancel = new QPushButton(purchase_text::kCancel);
    cancel->setProperty("variant", QStringLiteral("text"));
    auto* submitButton = new QPushButton(purchase_text::kAmSubmit);
    // In a QDialog an auto-default button can become the one that Enter clicks. With this off for
    // both buttons, Enter in a text field neither submits nor cancels the form through them.
    submitButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(submitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(actions);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(submitButton, &QPushButton::clicked, this, &AddMedicineDialog::submit);
}

// The name and ingredient drive the suggestion; the units drive the line
// that shows the conversion.
void AddMedicineDialog::connectFields() {
    QLineEdit* name = field(QStringLiteral("name"));
    QLineEdit* ingredient = field(QStringLiteral("ingredient"));
    connect(name, &QLineEdit::textChanged, this,
            [this](const QString& value) { _suggestion->nameChanged(value); });
    connect(ingredient, &QLineEdit::textChanged, this, [this] {
        // setText() emits textChanged just as typing does. The flag tells the two apart, so only
        // an edit from outside the callback below is reported as the user's own; otherwise each
        // filled-in suggestion would count as a manual change.
        if (!_applying)
            _suggestion->ingredientEdited();
    });
    connect(_again, &QPushButton::clicked, this, [this] { _suggestion->allowAgain(); });
    _suggestion->onIngredient = [this, ingredient](const QString& value) {
        // The flag needs to cover only setText(), because the signal runs its handler
        // synchronously, before setText() returns.
        _applying = true;
        ingredient->setText(value);
        ingredient->setCursorPosition(static_cast<int>(value.size()));
        _applying = false;
    };
    addIngredientMark(ingredient);
    _suggestion->onChanged = [this] { refreshStatus(); };
    for (const char* key : {"boxName", "baseName", "strips", "perStrip"})
        connect(field(QString::fromLatin1(key)), &QLineEdit::textChanged, this,
                [this] { refreshConversion(); });
    auto* barcode = field(QStringLiteral("barcode"));
    barcode->setClearButtonEnabled(true);
    barcode->setToolTip(purchase_text::kAmClearBarcode);
}

void AddMedicineDialog::startLearning() {
    // Learned from the cards already kept, off this thread and in one
    // transaction; a failure only leaves the suggestions as they were.
    _learning = QtConcurrent::run([] {
        // The worker captures nothing from the dialog. An exception that got out would be held by
        // the future and rethrown from waitForFinished(), which the destructor calls, so failures
        // are logged here instead.
        try {
            LocalMedicineAiService::instance().learnFromExistingCards();
        } catch (const std::exception& error) {
            qCWarning(lcScreens).noquote() << "learning from the cards failed:" << error.what();
        }
    });
}

AddMedicineDialog::~AddMedicineDialog() {
    // Both callbacks capture the dialog and touch its widgets, so they are cleared before any
    // member goes. The timer is a child object, deleted only by the QObject base after the
    // members, and therefore outlives the suggestion whose callbacks use it.
    _suggestion->close();
    _suggestion->onIngredient = nullptr;
    _suggestion->onChanged = nullptr;
    // Blocks until the learning run has ended, so a dialog closed soon after opening may take a
    // moment to go.
    _learning.waitForFinished();
}

// Makes a labelled edit and registers it under its key, the only way the other methods find it. A
// repeated key would replace the earlier edit in the map while leaving it on screen.
QLineEdit* AddMedicineDialog::addField(const QString& key, const QString& label,
                                       const QString& hint, const QString& value, bool number) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(new QLabel(label));
    auto* edit = new QLineEdit(value);
    edit->setPlaceholderText(hint);
    if (number) {
        // The pattern is built once and shared; each validator belongs to its own edit. It limits
        // the characters, not the shape: an empty text or "1.,2" matches as well as "12.5", so a
        // matching text need not be a readable number.
        static const QRegularExpression allowed(QStringLiteral("[0-9.,]*"));
        edit->setValidator(new NumberTextValidator(allowed, edit));
    }
    column->addWidget(edit);
    _fields.insert(key, edit);
    return edit;
}

// Takes the texts exactly as typed, neither trimmed nor parsed. Each key here must match one given
// to addField(), as a missing one would yield a null edit. It is also called on each change of the
// conversion's inputs, so it should stay free of side effects.
purchase::AddMedicineLogic AddMedicineDialog::form() const {
    purchase::AddMedicineLogic f;
    const auto t = [this](const char* key) { return field(QString::fromLatin1(key))->text(); };
    f.name = t("name");
    f.barcode = t("barcode");
    f.activeIngredient = t("ingredient");
    f.strength = t("strength");
    f.dosageForm = t("form");
    f.manufacturer = t("maker");
    f.packSize = t("pack");
    f.boxUnitName = t("boxName");
    f.stripUnitName = t("stripName");
    f.baseUnitName = t("baseName");
    f.stripsPerBox = t("strips");
    f.unitsPerStrip = t("perStrip");
    f.alertLevel = t("alert");
    f.sellBox = _sellBox->isChecked();
    f.sellStrip = _sellStrip->isChecked();
    f.sellBase = _sellBase->isChecked();
    f.defaultSaleUnit = _defaultSale->currentData().toString();
    f.purchaseUnit = _purchaseUnit->currentData().toString();
    f.purchasePrice = t("purchasePrice");
    f.boxSalePrice = t("boxPrice");
    f.stripSalePrice = t("stripPrice");
    f.baseSalePrice = t("basePrice");
    f.quantity = t("quantity");
    f.lotNumber = t("lot");
    f.manufactureDate = t("mfg");
    f.expiryDate = t("expiry");
    return f;
}

void AddMedicineDialog::submit() {
    const purchase::AddMedicineLogic f = form();
    // The name is the only field checked here. A name of spaces alone trims to nothing, so the
    // notice shows for four seconds and the form stays open with its texts.
    if (f.name.trimmed().isEmpty()) {
        TransientNotice::show(this, purchase_text::kAmNameRequired, 4000);
        return;
    }
    // Stored before accept(), so result() already holds the row when accepting sets off whatever
    // reads it. The suggestion's state goes along, telling the row whether the ingredient was set
    // by hand and what was last suggested.
    _result = f.result(_suggestion->manualOverride(), _suggestion->lastSuggestion());
    accept();
}

void AddMedicineDialog::refreshStatus() {
    _status->setText(_suggestion->status());
    refreshMark();
    _again->setVisible(_suggestion->manualOverride());
    const auto confidence = _suggestion->confidence();
    _confidence->setVisible(confidence.has_value());
    // Confidence is a fraction, cut rather than rounded to a whole percentage: 0.876 gives 87.
    // Without one the bar is hidden and set back to 0, so no old value is left in it.
    _confidence->setValue(confidence ? static_cast<int>(*confidence * 100) : 0);
}

void AddMedicineDialog::addIngredientMark(QLineEdit* ingredient) {
    _mark = new QAction(this);
    ingredient->addAction(_mark, QLineEdit::TrailingPosition);
    // The spinner stands on the mark's own button, so it keeps the place the
    // field leaves for the mark.
    for (QObject* holder : _mark->associatedObjects()) {
        // The action is associated with the line edit itself as well as with the tool button Qt
        // makes for it; the cast skips the former. If no button is found, _spinner stays null,
        // which refreshMark() allows for.
        auto* button = qobject_cast<QToolButton*>(holder);
        if (button == nullptr)
            continue;
        auto* centre = new QHBoxLayout(button);
        centre->setContentsMargins(0, 0, 0, 0);
        _spinner = new BusyIndicator(nullptr, 14);
        centre->addWidget(_spinner, 0, Qt::AlignCenter);
        break;
    }
    // The icon is painted in a palette colour read at drawing time, so a theme change needs it
    // drawn again.
    onThemeChange(this, [this] { refreshMark(); });
}

void AddMedicineDialog::refreshMark() {
    if (_mark == nullptr)
        return;
    const purchase::IngredientMark mark = _suggestion->mark();
    const bool busy = mark == purchase::IngredientMark::Progress;
    const QString symbol = busy ? QString()
                           : mark == purchase::IngredientMark::Edited
                               ? QStringLiteral("edit")
                               : QStringLiteral("auto_awesome");
    _mark->setData(symbol);
    if (busy) {
        // A clear icon keeps the button, and with it the spinner's room.
        QPixmap clear(16, 16);
        clear.fill(Qt::transparent);
        _mark->setIcon(QIcon(clear));
    } else {
        _mark->setIcon(MaterialIcon::icon(symbol, palette().color(QPalette::PlaceholderText), 16));
    }
    if (_spinner != nullptr)
        _spinner->setVisible(busy);
}

void AddMedicineDialog::refreshConversion() {
    _conversion->setText(form().conversionLine());
}

}  // namespace wexa
