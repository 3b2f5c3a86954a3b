#include "fixtures/widget_driving.h"
#include "ui/elided_label.h"
#include "ui/fitted_table.h"
#include "ui/py_table_scroll.h"
#include "ui/reveal.h"
#include "ui/table_rows.h"

#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace wexa {
namespace {

// The shown text's part before the ellipsis, without the joiner the toolkit
// keeps after a letter cut inside an Arabic word.
QString keptPart(const QString& shown) {
    // The toolkit writes three dots where the font has no ellipsis.
    const int ellipsis = shown.indexOf(QChar(0x2026));
    QString kept = shown.left(ellipsis >= 0 ? ellipsis : shown.indexOf(QLatin1String("...")));
    kept.removeIf([](QChar c) { return c.category() == QChar::Other_Format; });
    return kept;
}

// How much ink each column of a picture's text holds, from its first inked
// column to its last, `inset` pixels kept off every edge (a field's frame).
QList<int> inkColumns(const QImage& image, int inset) {
    QList<int> columns;
    for (int x = inset; x < image.width() - inset; ++x) {
        int ink = 0;
        for (int y = inset; y < image.height() - inset; ++y)
            ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        columns.append(ink);
    }
    while (!columns.isEmpty() && columns.first() == 0)
        columns.removeFirst();
    while (!columns.isEmpty() && columns.last() == 0)
        columns.removeLast();
    return columns;
}

int inkDistance(const QList<int>& a, const QList<int>& b) {
    int distance = 0;
    for (int i = 0; i < std::max(a.size(), b.size()); ++i)
        distance += std::abs(a.value(i) - b.value(i));
    return distance;
}

// Whether a field draws its text in the order a label draws it: the two
// pictures' ink matches column by column far better than mirrored.
bool sameInk(const QPixmap& field, const QPixmap& label) {
    const QList<int> drawn = inkColumns(field.toImage(), 4);
    QList<int> expected = inkColumns(label.toImage(), 0);
    if (drawn.isEmpty() || expected.isEmpty())
        return false;
    QList<int> mirrored(expected.rbegin(), expected.rend());
    return inkDistance(drawn, expected) * 3 < inkDistance(drawn, mirrored);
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
        EXPECT_TRUE(label->text().contains(QChar(0x2026)) ||
                    label->text().contains(QLatin1String("...")));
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

// A field too narrow for its text shows the text's start, elided at its
// end, until it is worked in: a code or a date in a right to left page keeps
// its order and its start, an Arabic name its first words.
TEST(ElidedLabelTest, AFieldShowsTheStartOfALongTextUntilItIsWorkedIn) {
    struct Case {
        const char* name;
        QString text;
        Qt::LayoutDirection field;
    };
    const Case cases[] = {
        {"Arabic name", QStringLiteral("باراسيتامول 500 مجم أقراص مغلفة"), Qt::RightToLeft},
        {"code in a right to left field", QStringLiteral("LOT-2401-BATCH-0077"), Qt::RightToLeft},
        {"date in a left to right field", QStringLiteral("2027-06-30 / 2028-01-31"),
         Qt::LeftToRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        // Dark ink on white whatever theme an earlier test left applied.
        window.setStyleSheet(QStringLiteral("* { color: black; background: white; }"));
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit;
        auto* field = new QLineEdit;
        field->setLayoutDirection(c.field);
        field->setFixedWidth(90);
        field->setToolTip(QStringLiteral("LOT"));
        layout->addWidget(other);
        layout->addWidget(field);
        showStartOfText(field);
        window.show();
        QCoreApplication::processEvents();
        field->setText(c.text);

        const QString shown = fieldShownText(field);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith(QLatin1String("...")))
            << shown.toStdString();
        const QString kept = keptPart(shown);
        EXPECT_GT(kept.size(), 3);
        EXPECT_TRUE(c.text.startsWith(kept)) << shown.toStdString();
        EXPECT_EQ(fieldToolTip(field), c.text + QStringLiteral("\nLOT"));
        // Drawn in the text's own order: the kept start's glyphs stand as a
        // label of the same direction draws them, not mirrored.
        QLabel reference(shown);
        reference.setStyleSheet(window.styleSheet());
        reference.setFont(field->font());
        reference.setLayoutDirection(c.text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_TRUE(sameInk(field->grab(), reference.grab()));

        // Worked in, the field is the toolkit's own; left, elided again.
        window.activateWindow();
        field->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(fieldShownText(field), c.text);
        EXPECT_EQ(fieldToolTip(field), QStringLiteral("LOT"));
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(fieldShownText(field), shown);

        field->setText(QStringLiteral("L-1"));
        EXPECT_EQ(fieldShownText(field), QStringLiteral("L-1"));
        EXPECT_EQ(fieldToolTip(field), QStringLiteral("LOT"));
    }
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
        test::runPendingEvents();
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

// Where the room holds the titles but not the texts, the long texts give way
// down to their own titles and no further: a long title over a long text is
// not cut to the width of a short one.
TEST(FittedTableTest, NoTitleGivesWayWhileTheTitlesFit) {
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("الاسم"),
                                     QStringLiteral("العنوان الكامل للمورد ومستودعه"),
                                     QStringLiteral("الرصيد")});
    const QString longText = QStringLiteral("مستودع الأدوية الحديثة فرع الشمال شارع المستشفى");
    for (int row = 0; row < 2; ++row) {
        model.setItem(row, 0, new QStandardItem(longText));
        model.setItem(row, 1, new QStandardItem(longText + longText));
        model.setItem(row, 2, new QStandardItem(QStringLiteral("1,275.50")));
    }
    auto* table = new QTableView;
    table->setModel(&model);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    window.resize(900, 300);
    window.show();
    QCoreApplication::processEvents();
    QHeaderView* header = table->horizontalHeader();
    const int titles = columnTitlesWidth(table);
    for (const int extra : {0, 20, 60}) {
        SCOPED_TRACE(extra);
        fitColumns(table, titles + extra);
        int used = 0;
        for (int column = 0; column < header->count(); ++column) {
            SCOPED_TRACE(column);
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
            used += header->sectionSize(column);
        }
        EXPECT_LE(used, titles + extra);
    }
    // Narrower than the titles, each keeps its title and the table scrolls.
    fitColumns(table, titles / 2);
    for (int column = 0; column < header->count(); ++column)
        EXPECT_EQ(header->sectionSize(column), std::max(header->sectionSizeHint(column), 40));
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
    test::runPendingEvents();
    const int top = opened->mapTo(area.viewport(), QPoint(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + opened->height(), area.viewport()->height());
}

}  // namespace
}  // namespace wexa
