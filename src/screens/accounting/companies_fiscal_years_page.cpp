/*
 * Lets the user pick a group, a company and a fiscal year and store them as the current context.
 * The page holds the widgets and _logic holds the chosen ids: a load fills the boxes from _logic,
 * a pick in a box is written back to it, and applyContext() asks it for a plan, confirms and
 * stores. Filling is done with signals blocked so that it does not count as a pick. For a user
 * _logic does not allow, the constructor stops after a refusal text.
 */
#include "screens/accounting/companies_fiscal_years_page.h"

#include "screens/accounting/companies_years_texts.h"
#include "support/shared_texts.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/py_form_grid.h"
#include "ui/py_muted.h"
#include "ui/py_page_frame.h"
#include "ui/transient_notice.h"
#include "ui/view_parts.h"
#include "ui/wexa_card.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace wexa {

namespace {

QComboBox* choiceBox() {
    auto* box = new QComboBox;
    // Long names are cut with an ellipsis rather than widening the grid.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    // The ignored width hint lets the grid cell decide the width, whatever the text.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return box;
}

// Fills the box with the choices, showing `shown` (none: no entry shown),
// without reporting the change as a pick.
void fill(QComboBox* box, const QList<CompaniesYearsChoice>& choices,
          const std::optional<qint64>& shown) {
    // Clearing and adding entries both move the current index; unblocked, the handlers would write
    // those passing values, such as 0 for the cleared box, over the chosen ids.
    const QSignalBlocker quiet(box);
    box->clear();
    for (const CompaniesYearsChoice& choice : choices) {
        box->addItem(choice.text, choice.id);
        box->setItemData(box->count() - 1, choice.text, Qt::ToolTipRole);
    }
    // Needed even for none, because adding to an empty box selects its first entry. An id that no
    // entry has gives -1 from findData and also shows none.
    box->setCurrentIndex(shown ? box->findData(*shown) : -1);
}

// Turns the current entry back into its row id, with 0 standing for no entry.
qint64 pickedId(const QComboBox* box) {
    return box->currentIndex() < 0 ? 0 : box->currentData().toLongLong();
}

}  // namespace

CompaniesFiscalYearsPage::CompaniesFiscalYearsPage(const AppUser& user,
                                                   const TablePageFactory& tables, QWidget* parent)
    : QWidget(parent), _logic(user) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (!_logic.allowed()) {
        auto* refusal = new QLabel(companies_years_text::kRefusal);
        refusal->setAlignment(Qt::AlignCenter);
        refusal->setWordWrap(true);
        outer->addWidget(refusal);
        // The widget members stay null here and load() is not reached, so callers of the accessors
        // must expect null for such a user.
        return;
    }
    auto* frame = new PyPageFrame(this);
    outer->addWidget(frame);
    frame->addSection(new PageHeader(companies_years_text::kTitle, companies_years_text::kSubtitle,
                                     {}, QStringLiteral("business")));

    auto* card = new WexaCard;
    card->body()->setSpacing(8);
    auto* hint = new PyMuted(companies_years_text::kChoiceHint);
    hint->setWordWrap(true);
    card->body()->addWidget(hint);
    _group = choiceBox();
    _company = choiceBox();
    _year = choiceBox();
    _apply = new QPushButton(MaterialIcon::icon(QStringLiteral("check"), Qt::white, 18),
                             companies_years_text::kApply);
    _apply->setFixedHeight(48);
    auto* applyCell = new QWidget;
    auto* applyColumn = new QVBoxLayout(applyCell);
    applyColumn->setContentsMargins(0, 0, 0, 0);
    applyColumn->addStretch();
    applyColumn->addWidget(_apply);
    card->body()->addWidget(
        new PyFormGrid({captionedField(shared_text::kCurrentGroup, _group),
                        captionedField(shared_text::kCurrentCompany, _company),
                        captionedField(companies_years_text::kYearLabel, _year), applyCell},
                       230, 8, 8));
    frame->addSection(card);
    if (tables) {
        frame->addSection(tables({companies_years_text::kTablesTitle,
                                  {QStringLiteral("company_groups"), QStringLiteral("companies"),
                                   QStringLiteral("fiscal_years")},
                                  false,
                                  std::nullopt,
                                  {}}),
                          true);
    }

    connect(_group, &QComboBox::currentIndexChanged, this,
            [this] { _logic.pickGroup(pickedId(_group)); });
    // pickCompany() may also change the chosen year, so it has to run before the year box is
    // filled from _logic.
    connect(_company, &QComboBox::currentIndexChanged, this, [this] {
        _logic.pickCompany(pickedId(_company));
        fillYears();
    });
    connect(_year, &QComboBox::currentIndexChanged, this,
            [this] { _logic.pickFiscalYear(pickedId(_year)); });
    connect(_apply, &QPushButton::clicked, this, &CompaniesFiscalYearsPage::applyContext);
    load();
}

void CompaniesFiscalYearsPage::load() {
    _logic.load([this](bool taken) {
        if (taken)
            showChoices();
    });
}

void CompaniesFiscalYearsPage::showChoices() {
    fill(_group, _logic.groupChoices(), _logic.shownGroupId());
    fill(_company, _logic.companyChoices(), _logic.shownCompanyId());
    fillYears();
}

void CompaniesFiscalYearsPage::fillYears() {
    fill(_year, _logic.fiscalYearChoices(), _logic.shownFiscalYearId());
}

void CompaniesFiscalYearsPage::applyContext() {
    const CompaniesYearsApplyPlan plan = _logic.planApply();
    if (!plan.notice.isEmpty()) {
        TransientNotice::show(this, plan.notice, 4000);
        return;
    }
    // Becomes null if the page is destroyed while the question is open. It is tested after the
    // answer and before _logic, a member of the page, is used again.
    const QPointer<CompaniesFiscalYearsPage> self(this);
    if (!confirmDataMutation(this, companies_years_text::kConfirmTitle,
                             companies_years_text::kConfirmMessage,
                             companies_years_text::kConfirmLabel) ||
        !self) {
        return;
    }
    // Stores the ids planned before the question, not ones read again from the boxes.
    TransientNotice::show(this, _logic.apply(plan), 4000);
}

}  // namespace wexa
