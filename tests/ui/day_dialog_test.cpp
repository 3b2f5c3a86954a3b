/*
 * Drives the typed and the calendar day dialogs with key events and checks which day, if any, is
 * handed back. OpenDay supplies the page, opens a dialog over it and records the answer. A test
 * opens the dialog, sends keys, waits for closed() and only then reads the chosen day. The first
 * test needs no page, as it checks only which typed texts count as a day.
 */
#include "ui/calendar_day_dialog.h"
#include "ui/typed_day_dialog.h"

#include "fixtures/widget_driving.h"

#include "ui/app_theme.h"
#include "ui/ui_texts.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace wexa {
namespace {

TEST(TypedDayDialogTest, OnlyARealDayWithinTheRangeCanBeChosen) {
    TypedDayDialog picker(QDate(2024, 5, 9), QDate(2020, 1, 1), QDate(2100, 1, 1),
                          ui_text::kCancel);
    EXPECT_EQ(picker.edit()->text(), "2024-05-09");
    // An invalid QDate() marks a text that must be refused. Single digits and outer spaces are
    // accepted, and 2100-01-01 shows that the last day belongs to the range. 2019-12-31 falls one
    // day before it.
    const std::pair<const char*, QDate> cases[] = {
        {"2024-1-5", QDate(2024, 1, 5)}, {" 2100-01-01 ", QDate(2100, 1, 1)},
        {"2019-12-31", QDate()},         {"2024-02-30", QDate()},
        {"05/01/2024", QDate()},         {"", QDate()},
    };
    for (const auto& [typed, day] : cases) {
        SCOPED_TRACE(typed);
        picker.edit()->setText(QString::fromUtf8(typed));
        EXPECT_EQ(picker.day(), day);
        EXPECT_EQ(picker.chooseButton()->isEnabled(), day.isValid());
    }
}

// A page with a day dialog open over it, as the pages open theirs.
struct OpenDay {
    QWidget page;
    std::optional<QDate> chosen;
    // Becomes null when the dialog is destroyed, which is what closed() waits for.
    QPointer<DayDialog> dialog;

    bool open(DayDialog* made) {
        if (!test::showActive(page, {800, 600})) {
            return false;
        }
        // The callback keeps `this`, so the OpenDay must outlive the open dialog.
        dialog = openDayDialog(&page, made, [this](const QDate& day) { chosen = day; });
        return test::hasTheKeys(dialog);
    }
    bool closed() {
        // Runs the event loop while waiting, at most five seconds. A dialog that is hidden but not
        // destroyed does not count as closed.
        return QTest::qWaitFor([&] { return dialog.isNull(); }, 5000);
    }
};

TEST(DayDialogTest, ATypedDayIsHandedBackByEnterAndNothingOnEscape) {
    {
        OpenDay day;
        ASSERT_TRUE(day.open(new TypedDayDialog(QDate(2024, 5, 9), QDate(2000, 1, 1),
                                                QDate(2100, 1, 1), ui_text::kCancel, &day.page)));
        auto* typed = qobject_cast<TypedDayDialog*>(day.dialog);
        ASSERT_EQ(typed->focusWidget(), typed->edit());
        // The shown day is selected; Enter on a day that is not real does nothing.
        QTest::keyClicks(typed->edit(), "2024-02-30");
        QTest::keyClick(typed->edit(), Qt::Key_Return);
        EXPECT_TRUE(typed->isVisible());
        // The refused text is still in the field, so it is selected for the next typing to replace
        // it.
        typed->edit()->selectAll();
        QTest::keyClicks(typed->edit(), "2003-7-1");
        QTest::keyClick(typed->edit(), Qt::Key_Return);
        ASSERT_TRUE(day.closed());
        EXPECT_EQ(day.chosen, QDate(2003, 7, 1));
    }
    // A fresh OpenDay, so that the day chosen above cannot be mistaken for an answer here.
    OpenDay day;
    ASSERT_TRUE(day.open(new TypedDayDialog(QDate(2024, 5, 9), QDate(2000, 1, 1), QDate(2100, 1, 1),
                                            ui_text::kCancel, &day.page)));
    QTest::keyClick(day.dialog->focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(day.closed());
    // Empty means the callback never ran; a call with an invalid date would have left a value and
    // failed this.
    EXPECT_EQ(day.chosen, std::nullopt);
}

TEST(DayDialogTest, EnterOnTheCalendarChoosesTheSelectedDayWithinTheRange) {
    OpenDay day;
    // A start before the range shows its first day.
    auto* made = new CalendarDayDialog(QDate(1999, 3, 1), QDate(2000, 1, 1), QDate(2100, 1, 1),
                                       "حفظ", ui_text::kCancel, &day.page);
    ASSERT_TRUE(day.open(made));
    EXPECT_EQ(made->day(), QDate(2000, 1, 1));
    // The texts given outlast the toolkit's own words being put back when the
    // language is switched.
    QEvent languageChange(QEvent::LanguageChange);
    // Sent straight to the button box, which resets the texts of its standard buttons on this
    // event. sendEvent returns after delivery, so the labels can be read at once.
    QApplication::sendEvent(made->findChild<QDialogButtonBox*>(), &languageChange);
    QStringList buttons;
    for (const QPushButton* button : made->findChildren<QPushButton*>()) {
        buttons << button->text();
    }
    EXPECT_TRUE(buttons.contains("حفظ"));
    EXPECT_TRUE(buttons.contains(ui_text::kCancel));
    // The month grid is a table view inside the calendar widget, and Enter is sent to that view.
    auto* view = made->calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    made->calendar()->setSelectedDate(QDate(2024, 5, 9));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(day.closed());
    EXPECT_EQ(day.chosen, QDate(2024, 5, 9));
}

// The theme's paddings make the month's rows taller than the calendar's own
// size counts on; every week must still be shown whole.
TEST(DayDialogTest, TheCalendarShowsEveryWeekWholeUnderTheTheme) {
    // Applied before the dialog is built, so that it is laid out with the theme's paddings.
    AppTheme::apply(*qApp, AppTheme::light());
    OpenDay day;
    auto* made = new CalendarDayDialog(QDate(2026, 3, 14), QDate(2000, 1, 1), QDate(2100, 1, 1), {},
                                       ui_text::kCancel, &day.page);
    ASSERT_TRUE(day.open(made));
    auto* view = made->calendar()->findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    // The vertical header's length is the height of all rows together; if it fits the viewport, no
    // week is cut off.
    EXPECT_LE(view->verticalHeader()->length(), view->viewport()->height());
}

}  // namespace
}  // namespace wexa
