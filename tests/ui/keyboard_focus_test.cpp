#include "ui/keyboard_focus.h"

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

// A notch of the wheel over the widget, as the window system delivers it.
void notchOver(QWidget* widget, int notch) {
    const QPointF at = QRectF(widget->rect()).center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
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
    for (const Case& c : cases) {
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
        const QString before = c.value(control);
        notchOver(control, -120);
        EXPECT_EQ(c.value(control), before);
        EXPECT_NE(QApplication::focusWidget(), control);
        EXPECT_GT(area.verticalScrollBar()->value(), 0) << "the page did not scroll";

        control->setFocus();
        notchOver(control, -120);
        EXPECT_NE(c.value(control), before);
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
