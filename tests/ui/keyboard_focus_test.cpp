#include "ui/keyboard_focus.h"

#include "fixtures/widget_driving.h"
#include "ui/app_theme.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace wexa {
namespace {

// A notch of the wheel with the pointer over the widget's centre, as the
// window system delivers it: to the window, which hands it to the control
// under the pointer (a number's or a date's own text field).
void notchOver(QWidget* widget, int notch) {
    QWidget* top = widget->window();
    const QPointF at = widget->mapTo(top, QRectF(widget->rect()).center());
    QWheelEvent wheel(at, top->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(top->windowHandle(), &wheel);
    QCoreApplication::processEvents();
}

TEST(KeyboardFocusTest, TheWheelTurnsOnlyTheControlThatHasTheFocus) {
    installWheelGuard(qApp);
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        std::function<QString(QWidget*)> value;
    };
    const Case cases[] = {
        {"list",
         [] {
             auto* combo = new QComboBox;
             combo->addItems({"box", "strip", "pill"});
             return combo;
         },
         [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
        {"number",
         [] {
             auto* spin = new QSpinBox;
             spin->setRange(0, 100);
             spin->setValue(50);
             return spin;
         },
         [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }},
        {"date", [] { return new QDateEdit(QDate(2026, 3, 15)); },
         [](QWidget* w) { return static_cast<QDateEdit*>(w)->date().toString(Qt::ISODate); }},
    };
    // Under the application's look, as it always runs; light last, as the
    // other tests of the program leave it.
    for (const bool dark : {true, false}) {
        AppTheme::apply(*qApp, dark ? AppTheme::dark() : AppTheme::light());
        for (const Case& c : cases) {
            SCOPED_TRACE(dark ? "dark" : "light");
            SCOPED_TRACE(c.what);
            // The control in a long page that scrolls, the focus elsewhere.
            QScrollArea area;
            auto* content = new QWidget;
            auto* column = new QVBoxLayout(content);
            auto* elsewhere = new QLineEdit;
            column->addWidget(elsewhere);
            column->addSpacing(300);
            QWidget* control = c.make();
            column->addWidget(control);
            column->addSpacing(1200);
            area.setWidget(content);
            area.setWidgetResizable(true);
            area.resize(300, 500);
            area.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
            QApplication::setActiveWindow(&area);
            elsewhere->setFocus();
            // The page brings the field that took the focus into view on the
            // loop's next turn; the person's wheel comes after that, not before.
            test::runPendingEvents();
            const QString before = c.value(control);
            const int shownFrom = area.verticalScrollBar()->value();
            notchOver(control, -120);
            EXPECT_EQ(c.value(control), before);
            EXPECT_EQ(QApplication::focusWidget(), elsewhere);
            EXPECT_GT(area.verticalScrollBar()->value(), shownFrom) << "the page did not scroll";

            control->setFocus();
            notchOver(control, -120);
            EXPECT_NE(c.value(control), before);
        }
    }
}

TEST(KeyboardFocusTest, TabGoesRoundTheRegionAndAWorkingFieldTakesTheFocus) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton("before");
    auto* region = new QWidget;
    auto* inside = new QVBoxLayout(region);
    auto* first = new QLineEdit;
    auto* hidden = new QLineEdit;
    auto* last = new QPushButton("last");
    auto* scan = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(hidden),
                       static_cast<QWidget*>(last), static_cast<QWidget*>(scan)})
        inside->addWidget(w);
    auto* after = new QPushButton("after");
    column->addWidget(before);
    column->addWidget(region);
    column->addWidget(after);
    window.show();
    hidden->hide();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    EXPECT_TRUE(focusWorkingField(region));
    EXPECT_EQ(QApplication::focusWidget(), first);
    markWorkingField(scan);
    EXPECT_TRUE(focusWorkingField(region));
    EXPECT_EQ(QApplication::focusWidget(), scan);

    // From the last stop forward to the first, and back again.
    EXPECT_TRUE(moveTabFocusWithin(region, true));
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(moveTabFocusWithin(region, false));
    EXPECT_EQ(QApplication::focusWidget(), scan);
    EXPECT_TRUE(moveTabFocusWithin(region, false));
    EXPECT_EQ(QApplication::focusWidget(), last);
    after->setFocus();
    EXPECT_FALSE(moveTabFocusWithin(region, true));
    EXPECT_EQ(QApplication::focusWidget(), after);
}

}  // namespace
}  // namespace wexa
