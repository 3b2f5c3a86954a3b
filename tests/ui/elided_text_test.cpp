#include "ui/elided_label.h"
#include "ui/fitted_table.h"
#include "ui/py_table_scroll.h"
#include "ui/reveal.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// The shown text's part before the ellipsis, without the joiner the toolkit
// keeps after a letter cut inside an Arabic word.
QString keptPart(const QString& shown) {
    QString kept = shown.left(shown.indexOf(QChar(0x2026)));
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return kept;
}

TEST(ElidedLabelTest, CutsAtTheEndKeepingTheStartWithTheWholeTextAsTooltip) {
    const QString texts[] = {QStringLiteral("باراسيتامول 500 مجم أقراص مغلفة"),
                             QStringLiteral("SALES_RETURN_REFUND-000123")};
    for (const QString& whole : texts) {
        SCOPED_TRACE(whole.toStdString());
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto* label = new ElidedLabel(whole, &window);
        label->resize(90, label->sizeHint().height());
        window.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(label->isElided());
        EXPECT_TRUE(label->text().contains(QChar(0x2026)));
        const QString kept = keptPart(label->text());
        EXPECT_FALSE(kept.isEmpty());
        EXPECT_TRUE(whole.startsWith(kept)) << label->text().toStdString();
        EXPECT_EQ(label->toolTip(), whole);

        label->resize(label->sizeHint().width(), label->height());
        QCoreApplication::processEvents();
        EXPECT_FALSE(label->isElided());
        EXPECT_EQ(label->text(), whole);
        EXPECT_TRUE(label->toolTip().isEmpty());
    }
}

TEST(ElidedLabelTest, AFieldShowsTheStartOfALongTextUntilItIsWorkedIn) {
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit;
    auto* field = new QLineEdit;
    field->setFixedWidth(90);
    layout->addWidget(other);
    layout->addWidget(field);
    showStartOfText(field);
    window.show();
    QCoreApplication::processEvents();
    const QString whole = QStringLiteral("باراسيتامول 500 مجم أقراص مغلفة");
    field->setText(whole);
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_EQ(field->toolTip(), whole);

    // Typing goes on at the end while the field has the focus.
    window.activateWindow();
    field->setFocus();
    field->end(false);
    QTest::keyClicks(field, QStringLiteral(" 20"));
    EXPECT_EQ(field->cursorPosition(), field->text().size());
    other->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(field->cursorPosition(), 0);

    field->setText(QStringLiteral("قصير"));
    EXPECT_TRUE(field->toolTip().isEmpty());
}

// Six columns of titles over rows of a long description and short figures.
struct Report {
    QWidget window;
    QStandardItemModel model{3, 6};
    QTableView* table = new QTableView;
    PyTableScroll* scroll = new PyTableScroll(table, 200);
    Report() {
        window.setLayoutDirection(Qt::RightToLeft);
        const QStringList titles{QStringLiteral("التاريخ"),    QStringLiteral("البيان"),
                                 QStringLiteral("المرجع"),     QStringLiteral("مدين"),
                                 QStringLiteral("على الحساب"), QStringLiteral("الرصيد")};
        model.setHorizontalHeaderLabels(titles);
        for (int row = 0; row < 3; ++row) {
            model.setItem(row, 0, new QStandardItem(QStringLiteral("2026-12-16")));
            model.setItem(row, 1,
                          new QStandardItem(QStringLiteral("فاتورة بيع آجلة رقم 101 للزبون "
                                                           "صيدلية الشفاء الحديثة مع ملاحظات")));
            model.setItem(row, 2, new QStandardItem(QStringLiteral("SALES_RETURN_REFUND-12")));
            for (int column = 3; column < 6; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("1,275.50")));
        }
        table->setModel(&model);
        fitTableInScroll(table, scroll, 200);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(scroll);
    }
    void show(int width) {
        window.resize(width, 300);
        window.show();
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }
};

TEST(FittedTableTest, EveryTitleWholeWithoutSidewaysScrollingWhenTheTitlesFit) {
    Report report;
    const int titles = columnTitlesWidth(report.table);
    report.show(titles + 500);
    EXPECT_EQ(report.scroll->horizontalScrollBar()->maximum(), 0);
    QHeaderView* header = report.table->horizontalHeader();
    int used = 0;
    for (int column = 0; column < header->count(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        used += header->sectionSize(column);
    }
    EXPECT_LE(used, report.table->viewport()->width());
    // The reference is short enough to be read whole; the description gives way.
    const QAbstractItemView* view = report.table;
    EXPECT_GE(header->sectionSize(2), view->sizeHintForColumn(2));

    // Narrower than the titles the table scrolls sideways rather than cut them.
    report.show(titles / 2);
    EXPECT_GT(report.scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(report.scroll->minWidth(), titles);
}

TEST(RevealTest, BringsAnOpenedPartBelowTheFoldIntoView) {
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* above = new QWidget;
    above->setFixedHeight(700);
    auto* opened = new QWidget;
    opened->setFixedHeight(200);
    column->addWidget(above);
    column->addWidget(opened);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.resize(400, 300);
    area.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(area.verticalScrollBar()->value(), 0);
    revealWhenLaidOut(opened);
    QTest::qWait(10);
    const int top = opened->mapTo(area.viewport(), QPoint(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + opened->height(), area.viewport()->height());
}

}  // namespace
}  // namespace wexa
