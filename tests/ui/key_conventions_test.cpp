#include "ui/key_conventions.h"

#include "fixtures/widget_driving.h"
#include "ui/number_text_validator.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace wexa {
namespace {

// Enter presses the focused button wherever it is; with the focus in a
// field, a dialog's default button; Esc only closes the dialog.
TEST(KeyConventionsTest, EnterPressesTheFocusedButtonAndEscCancelsTheDialog) {
    installKeyConventions(qApp);
    struct Case {
        const char* what;
        int focused;  // 0 the field, 1 the cancel, 2 the default, 3 a tool button
        Qt::Key key;
        QString pressed;
        int result;
    };
    const Case cases[] = {
        {"Enter in the field", 0, Qt::Key_Return, "save", QDialog::Accepted},
        {"keypad Enter in the field", 0, Qt::Key_Enter, "save", QDialog::Accepted},
        {"Enter on the cancel", 1, Qt::Key_Return, "cancel", QDialog::Rejected},
        {"Enter on the default", 2, Qt::Key_Return, "save", QDialog::Accepted},
        {"Enter on a tool button", 3, Qt::Key_Return, "tool", -1},
        {"Esc on the default", 2, Qt::Key_Escape, "", QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDialog dialog;
        auto* column = new QVBoxLayout(&dialog);
        auto* field = new QLineEdit;
        auto* cancel = new QPushButton("cancel");
        auto* save = new QPushButton("save");
        auto* tool = new QToolButton;
        tool->setFocusPolicy(Qt::StrongFocus);
        // As the application's forms have it: no button but the default
        // takes Enter by itself.
        cancel->setAutoDefault(false);
        save->setAutoDefault(false);
        save->setDefault(true);
        for (QWidget* w : std::initializer_list<QWidget*>{field, cancel, save, tool})
            column->addWidget(w);
        QString pressed;
        QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
            pressed = "cancel";
            dialog.reject();
        });
        QObject::connect(save, &QPushButton::clicked, &dialog, [&] {
            pressed = "save";
            dialog.accept();
        });
        QObject::connect(tool, &QToolButton::clicked, &dialog, [&] { pressed = "tool"; });
        dialog.setResult(-1);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QWidget* focus =
            std::initializer_list<QWidget*>{field, cancel, save, tool}.begin()[c.focused];
        focus->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus, c.key);
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.isVisible(), c.result == -1);
    }
}

TEST(KeyConventionsTest, AControlThatTakesTheFocusIsScrolledIntoView) {
    installKeyConventions(qApp);
    QScrollArea area;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* top = new QLineEdit;
    auto* bottom = new QPushButton("bottom");
    column->addWidget(top);
    column->addSpacing(2000);
    column->addWidget(bottom);
    area.setWidget(content);
    area.setWidgetResizable(true);
    ASSERT_TRUE(test::showActive(area, {300, 200}));
    top->setFocus();
    test::runPendingEvents();
    ASSERT_EQ(area.verticalScrollBar()->value(), 0);
    // Put there by the program (a save, a dialog closed), not by Tab.
    bottom->setFocus(Qt::OtherFocusReason);
    test::runPendingEvents();
    const QRect shown = area.viewport()->rect();
    EXPECT_TRUE(shown.contains(QRect(bottom->mapTo(area.viewport(), QPoint()), bottom->size())));
}

// A list seen with its heading: scrolled to by the keys from below, the
// heading above it comes into view with it, as a whole where it fits and
// from its top where it does not.
TEST(KeyConventionsTest, AListTakingTheFocusBringsItsHeadingIntoView) {
    installKeyConventions(qApp);
    for (const int listHeight : {120, 600}) {
        SCOPED_TRACE(listHeight);
        QScrollArea area;
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        auto* top = new QLineEdit;
        auto* section = new QWidget;
        auto* sectionBox = new QVBoxLayout(section);
        auto* heading = new QPushButton("heading");
        auto* list = new QListWidget;
        list->setFixedHeight(listHeight);
        sectionBox->addWidget(heading);
        sectionBox->addWidget(list);
        showWithSection(list, section);
        column->addWidget(top);
        column->addSpacing(2000);
        column->addWidget(section);
        column->addSpacing(2000);
        area.setWidget(content);
        area.setWidgetResizable(true);
        ASSERT_TRUE(test::showActive(area, {300, 300}));
        top->setFocus();
        test::runPendingEvents();
        // From below, as Shift+Tab brings a person back to the list.
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        list->setFocus(Qt::BacktabFocusReason);
        test::runPendingEvents();
        const QRect shown = area.viewport()->rect();
        EXPECT_TRUE(
            shown.contains(QRect(heading->mapTo(area.viewport(), QPoint()), heading->size())));
    }
}

TEST(KeyConventionsTest, NumberFieldsTakeArabicDigitsInTheirLatinForm) {
    struct Case {
        const char* what;
        QString pattern;
        QString typed;
        QString held;
    };
    const Case cases[] = {
        {"quantity", "[0-9.,]*", QStringLiteral("١٢٫٥"), "12.5"},
        {"amount with thousands", "[0-9.]*", QStringLiteral("١٬٢٥٠٫٥"), "1250.5"},
        {"Latin still taken", "[0-9.,]*", "7,5", "7,5"},
        {"letters still refused", "[0-9.]*", QStringLiteral("٣x"), "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit field;
        field.setValidator(new NumberTextValidator(QRegularExpression(c.pattern), &field));
        field.show();
        field.setFocus();
        // One key a character, as an Arabic layout sends it.
        for (const QChar character : c.typed) {
            QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(&field, &down);
        }
        EXPECT_EQ(field.text(), c.held);
    }
}

}  // namespace
}  // namespace wexa
