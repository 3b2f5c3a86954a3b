/*
 * Drives row selection, keyboard steering, mixed-direction text drawing and column fitting on
 * real, shown windows rather than on mocks. Most tests start from Picker, which wires a field, a
 * table and a 3 by 2 model together, and then replace the cells they need. Selection is judged
 * from the selection model, text order from pixels grabbed off the viewport, and cutting by asking
 * the table's delegate. Widths and cell rectangles are read only after pending events have run,
 * because layout and resizing take effect there.
 */
#include "ui/table_rows.h"

#include "ui/app_theme.h"

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace wexa {
namespace {

// A right-to-left window with a search field over a table of three rows.
struct Picker {
    // The window takes ownership of field and table when the layout adds them. The model is
    // declared last, so it is destroyed first, while the table still exists; the view lets go of a
    // destroyed model by itself.
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QTableView* table = new QTableView;
    QStandardItemModel model{3, 2};
    explicit Picker(Qt::LayoutDirection direction = Qt::RightToLeft) {
        window.setLayoutDirection(direction);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                model.setItem(row, column,
                              new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        // Setting the model also creates the selection model, so one is in place before the table
        // is set up.
        table->setModel(&model);
        setUpRowTable(table);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(table);
        window.resize(500, 300);
        window.show();
        QCoreApplication::processEvents();
    }
    // Asks for the selection and the current index to agree, since either can move without the
    // other. It reads model state, not pixels.
    bool drawnSelected(int row) const {
        return table->selectionModel()->isRowSelected(row, {}) &&
               table->currentIndex().row() == row;
    }
};

TEST(TableRowsTest, SelectsTheRowThroughTheSelectionModelInBothDirections) {
    for (const auto direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
        Picker picker(direction);
        selectTableRow(picker.table, 1);
        EXPECT_TRUE(picker.drawnSelected(1));
        EXPECT_EQ(picker.table->selectionModel()->selectedRows().size(), 1);
        selectTableRow(picker.table, 2);
        EXPECT_TRUE(picker.drawnSelected(2));
        EXPECT_FALSE(picker.table->selectionModel()->isRowSelected(1, {}));
        // Rows run from 0 to 2, so 3 is one past the end: the selection must be cleared, not left
        // on row 2.
        selectTableRow(picker.table, 3);
        EXPECT_FALSE(picker.table->selectionModel()->hasSelection());
    }
}

TEST(TableRowsTest, PickerArrowsMoveTheHighlightAndEnterTakesIt) {
    Picker picker;
    QList<int> taken;
    steerPicker(picker.field, picker.table, [&](int row) { taken.append(row); });
    picker.field->setFocus();
    // Nothing highlighted: Enter takes nothing.
    QTest::keyClick(picker.field, Qt::Key_Return);
    EXPECT_TRUE(taken.isEmpty());
    // From row 0 two Downs reach row 2 and the third stays there, so keypad Enter takes 2. Up then
    // moves to row 1, and Return takes 1, which gives {2, 1}.
    selectTableRow(picker.table, 0);
    QTest::keyClick(picker.field, Qt::Key_Down);
    QTest::keyClick(picker.field, Qt::Key_Down);
    EXPECT_TRUE(picker.drawnSelected(2));
    QTest::keyClick(picker.field, Qt::Key_Down);  // held at the last row
    QTest::keyClick(picker.field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(picker.field, Qt::Key_Up);
    // Sent to the table instead of the field: Enter must take the row whichever of the two has the
    // key press.
    QTest::keyClick(picker.table, Qt::Key_Return);
    EXPECT_EQ(taken, (QList<int>{2, 1}));
}

// The runs of ink across a cell as drawn, left to right, each as its height:
// a minus or a dash is a short run, a digit a tall one.
QList<int> inkRunHeights(QTableView* table, const QModelIndex& cell) {
    const QImage picture = table->viewport()->grab(table->visualRect(cell)).toImage();
    // The pixel near the corner stands for the background, so the text must not reach it.
    const int paper = qGray(picture.pixel(1, 1));
    QList<int> heights;
    bool inRun = false;
    for (int x = 0; x < picture.width(); ++x) {
        int top = picture.height();
        int bottom = -1;
        for (int y = 0; y < picture.height(); ++y) {
            // The gray difference must exceed 90 of 255, which leaves out faint antialiased edges.
            // The absolute value lets it work for dark on light and light on dark.
            if (std::abs(qGray(picture.pixel(x, y)) - paper) > 90) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // A column without ink closes the run, so glyphs that touch count as one run.
        if (bottom < 0) {
            inRun = false;
            continue;
        }
        if (!inRun)
            heights.append(0);
        // The height is the largest top-to-bottom span found in a single pixel column: ink from y
        // 5 to y 14 counts as 10.
        heights.last() = std::max(heights.last(), bottom - top + 1);
        inRun = true;
    }
    return heights;
}

// How many tall runs stand left of the first short one.
qsizetype tallRunsBeforeTheFirstDash(const QList<int>& heights) {
    // The index of the first short run equals the number of tall runs before it: {10, 10, 2} gives
    // 2 and {2, 10, 10} gives 0. Without a short run the result is -1, which no expected count
    // matches.
    const auto dash = std::find_if(heights.begin(), heights.end(), [](int h) { return h <= 3; });
    return dash == heights.end() ? -1 : dash - heights.begin();
}

TEST(TableRowsTest, SignsAndDatesAreDrawnInReadingOrderRightToLeft) {
    Picker picker;
    picker.window.setStyleSheet(AppTheme::styleSheet(AppTheme::light()));
    QFont font = picker.window.font();
    font.setFamilies(AppTheme::fontFamilies());
    // A fixed pixel size keeps digits well above the 3 pixel limit for a short run.
    font.setPixelSize(14);
    picker.window.setFont(font);
    picker.model.setItem(0, 0, new QStandardItem(QStringLiteral("-12")));
    picker.model.setItem(1, 0, new QStandardItem(QStringLiteral("-12.50")));
    picker.model.setItem(2, 0, new QStandardItem(QStringLiteral("من 2026-01-01")));
    // Wide enough to show the texts whole; the dots of an ellipsis would count as short runs.
    picker.table->setColumnWidth(0, 200);
    QCoreApplication::processEvents();
    // The minus stands left of its digits, as "-12" reads.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(
            tallRunsBeforeTheFirstDash(inkRunHeights(picker.table, picker.model.index(row, 0))), 0);
    }
    // "2026" leads the date at its left: reversed, "01-01-2026" has two digits there.
    EXPECT_EQ(tallRunsBeforeTheFirstDash(inkRunHeights(picker.table, picker.model.index(2, 0))), 4);
}

TEST(TableRowsTest, NarrowColumnElidesAndTellsTheWholeText) {
    Picker picker;
    auto* delegate = qobject_cast<MixedTextDelegate*>(picker.table->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    picker.model.setItem(0, 0, new QStandardItem(QStringLiteral("Amoxicillin 500 mg capsules")));
    // Fixed mode keeps the header from recomputing the width set below.
    picker.table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QStyleOptionViewItem option;
    option.initFrom(picker.table);
    option.widget = picker.table;
    const QModelIndex cell = picker.model.index(0, 0);
    picker.table->setColumnWidth(0, 60);
    QCoreApplication::processEvents();
    // The option holds a copy of the rectangle, so it is read again after each width change.
    option.rect = picker.table->visualRect(cell);
    EXPECT_TRUE(delegate->isElided(option, cell));
    picker.table->setColumnWidth(0, 400);
    QCoreApplication::processEvents();
    option.rect = picker.table->visualRect(cell);
    EXPECT_FALSE(delegate->isElided(option, cell));
}

// A list of items: a long name between short columns. The name takes the room
// the short columns leave; when the room is short only the name is cut.
TEST(TableRowsTest, FittedColumnsKeepShortTextsWholeAndGiveTheRestToNames) {
    // The widths depend on the theme's fonts and paddings, as in the application.
    AppTheme::apply(*qApp, AppTheme::light());
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    QStandardItemModel model(0, 4);
    model.setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("الاسم"),
                                     QStringLiteral("التصنيف"), QStringLiteral("الكمية")});
    model.appendRow({new QStandardItem(QStringLiteral("12")),
                     new QStandardItem(QStringLiteral("محلول ملحي للأنف 30 مل رذاذ")),
                     new QStandardItem(), new QStandardItem(QStringLiteral("170.0"))});
    auto* table = new QTableView;
    table->setModel(&model);
    setUpRowTable(table);
    keepColumnsFitted(table, 300);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(table);
    auto* delegate = qobject_cast<MixedTextDelegate*>(table->itemDelegate());
    const auto elided = [&](int column) {
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.widget = table;
        option.rect = table->visualRect(model.index(0, column));
        return delegate->isElided(option, model.index(0, column));
    };
    // At 700 every text fits; at 320 the name alone must be cut, yet still be the widest column.
    for (const int width : {700, 320}) {
        SCOPED_TRACE(width);
        window.resize(width, 200);
        window.show();
        QCoreApplication::processEvents();
        // A second pass lets work queued during the first one finish before widths are read.
        QCoreApplication::processEvents();
        const int name = table->columnWidth(1);
        for (const int other : {0, 2, 3})
            EXPECT_GT(name, table->columnWidth(other));
        EXPECT_FALSE(elided(0));
        EXPECT_FALSE(elided(3));
        EXPECT_EQ(elided(1), width < 400);
        // The columns must fit the viewport, except that in one narrower than 300 they may still
        // add up to 300.
        EXPECT_LE(table->horizontalHeader()->length(), std::max(300, table->viewport()->width()));
    }
}

}  // namespace
}  // namespace wexa
