// The shell worked from the keyboard: Tab reaches every control of each page
// in reading order and Shift+Tab walks back; the side panel fits; the phone
// drawer and back keys; the side buttons open on Enter.
#include "screens/shell/main_shell.h"

#include "fixtures/access_fixture.h"
#include "fixtures/widget_driving.h"
#include "screens/shell/shell_pages.h"
#include "screens/tour/layout_audit.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace wexa {
namespace {

using test::isActionable;
using test::isPartOfControl;
using test::rectIn;
using test::waitUntil;

class ShellKeyboardTest : public test::AccessFixture {
protected:
    // The application lays itself out right to left for Arabic, as here.
    void SetUp() override {
        test::AccessFixture::SetUp();
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        test::AccessFixture::TearDown();
    }

    // A shell of the user's pages, shown at that size and active.
    std::unique_ptr<MainShell> showShell(const AppUser& user, int width, int height) {
        auto shell = std::make_unique<MainShell>(
            user, [] {}, standardShellPages({}));
        shell->resize(width, height);
        shell->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        shell->activateWindow();
        QApplication::setActiveWindow(shell.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(shell.get()));
        EXPECT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        return shell;
    }
};

// Every control a person can act on in the shell, as it is shown now.
QList<QWidget*> actionable(QWidget* shell) {
    QList<QWidget*> out;
    for (QWidget* widget : shell->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && isActionable(widget) &&
            !isPartOfControl(widget, shell)) {
            out.append(widget);
        }
    }
    return out;
}

// Reading order, right to left and top to bottom, decided where the two
// widgets' branches part: two cards side by side are read card by card.
bool readsBefore(QWidget* a, QWidget* b, QWidget* shell) {
    QWidget* common = a->parentWidget();
    while (common != nullptr && !common->isAncestorOf(b)) {
        common = common->parentWidget();
    }
    const auto branchOf = [&](QWidget* widget) {
        while (widget->parentWidget() != common) {
            widget = widget->parentWidget();
        }
        return widget;
    };
    const QRect ra = rectIn(branchOf(a), shell);
    const QRect rb = rectIn(branchOf(b), shell);
    const int shared = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (shared >= std::min(ra.height(), rb.height()) / 2) {
        return ra.center().x() >= rb.center().x();
    }
    return ra.center().y() < rb.center().y();
}

// The Tab stops from the widget until the focus comes back to it.
QList<QWidget*> walk(QWidget* from, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    from->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops{from};
    for (int i = 0; i < 400; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (at == nullptr) {
            ADD_FAILURE() << "the focus left the window after " << stops.size() << " stops";
            break;
        }
        QTest::keyClick(at, key, modifiers);
        QWidget* now = QApplication::focusWidget();
        if (now == from || now == nullptr) {
            break;
        }
        stops.append(now);
    }
    return stops;
}

TEST_F(ShellKeyboardTest, TabReachesEveryControlOfEachPageInReadingOrderAndBack) {
    const AppUser admin = signInAsAdmin();
    auto shell = showShell(admin, 1280, 720);
    const int pages = static_cast<int>(shell->state().allowed().size());
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE(shell->state().allowed()[page].id.toStdString());
        shell->openPage(page);
        ASSERT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        QTest::qWait(50);
        QWidget* pageWidget = shell->pageWidget();
        QWidget* sidePanel = shell->sideButtons().first()->parentWidget();
        const auto region = [&](QWidget* widget) {
            if (pageWidget->isAncestorOf(widget)) {
                return 2;
            }
            return sidePanel->isAncestorOf(widget) ? 0 : 1;
        };
        QList<QWidget*> controls = actionable(shell.get());
        const auto firstIn = [&](int wanted) -> QWidget* {
            QList<QWidget*> in;
            std::copy_if(controls.begin(), controls.end(), std::back_inserter(in),
                         [&](QWidget* widget) { return region(widget) == wanted; });
            if (in.isEmpty())
                return nullptr;
            return *std::min_element(in.begin(), in.end(), [&](QWidget* a, QWidget* b) {
                return a != b && readsBefore(a, b, shell.get()) && !readsBefore(b, a, shell.get());
            });
        };
        // The page's first control; a page without controls starts at the panel.
        QWidget* pageFirst = firstIn(2);
        QWidget* first = pageFirst != nullptr ? pageFirst : firstIn(0);
        ASSERT_NE(first, nullptr);

        const QList<QWidget*> stops = walk(first, Qt::Key_Tab);
        for (QWidget* stop : stops) {
            EXPECT_TRUE(isActionable(stop) && controls.contains(stop))
                << "dead Tab stop: " << test::describe(stop, shell.get()).toStdString();
        }
        for (QWidget* control : controls) {
            EXPECT_TRUE(stops.contains(control))
                << "never reached: " << test::describe(control, shell.get()).toStdString();
        }
        // From the page's first control: the page, then the side panel, then
        // the header, each read in order once.
        QList<int> regions;
        for (int i = 0; i < stops.size(); ++i) {
            const int now = region(stops[i]);
            if (regions.isEmpty() || regions.last() != now) {
                regions.append(now);
            } else {
                EXPECT_TRUE(readsBefore(stops[i - 1], stops[i], shell.get()))
                    << test::describe(stops[i - 1], shell.get()).toStdString() << " then "
                    << test::describe(stops[i], shell.get()).toStdString();
            }
        }
        const QList<int> expected = pageFirst == nullptr ? QList<int>{0, 1} : QList<int>{2, 0, 1};
        EXPECT_EQ(regions, expected);

        QList<QWidget*> back = walk(first, Qt::Key_Backtab, Qt::ShiftModifier);
        std::reverse(back.begin() + 1, back.end());
        EXPECT_EQ(back, stops);
    }
}

TEST_F(ShellKeyboardTest, EverySideButtonFitsWithoutScrollingAtTheDesktopSize) {
    const AppUser vendor = signInAsVendor();
    auto shell = showShell(vendor, 1280, 720);
    ASSERT_EQ(shell->sideButtons().size(), 13);
    QList<QPushButton*> buttons = shell->sideButtons();
    buttons.append(shell->signOutButton());
    for (QPushButton* button : buttons) {
        EXPECT_EQ(test::visibleRectIn(button, shell.get()), rectIn(button, shell.get()))
            << test::describe(button, shell.get()).toStdString();
    }
}

TEST_F(ShellKeyboardTest, EnterOpensTheFocusedSideButtonsPage) {
    const AppUser admin = signInAsAdmin();
    auto shell = showShell(admin, 1280, 720);
    for (const auto& [key, page] : {std::pair{Qt::Key_Return, 2}, std::pair{Qt::Key_Enter, 3}}) {
        QPushButton* button = shell->sideButtons().at(page);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(shell->state().openPage(), page);
    }
}

// The panel built anew at another width (desktop to tablet and back): the
// keys stay on the button at the same place.
TEST_F(ShellKeyboardTest, ASideButtonKeepsTheKeysWhenThePanelIsBuiltAnew) {
    const AppUser admin = signInAsAdmin();
    auto shell = showShell(admin, 1280, 720);
    shell->sideButtons().at(2)->setFocus(Qt::TabFocusReason);
    for (const int width : {900, 1280}) {
        SCOPED_TRACE(width);
        QPushButton* before = shell->sideButtons().at(2);
        shell->resize(width, 720);
        ASSERT_NE(shell->sideButtons().at(2), before);
        EXPECT_EQ(QApplication::focusWidget(), shell->sideButtons().at(2));
        // And still there once what the resize left for later has run.
        test::runPendingEvents();
        EXPECT_EQ(QApplication::focusWidget(), shell->sideButtons().at(2));
    }
}

TEST_F(ShellKeyboardTest, ThePhoneDrawerClosesOnEscapeAndOutsideAndBackKeysGoBack) {
    const AppUser admin = signInAsAdmin();
    auto shell = showShell(admin, 600, 720);
    shell->openPage(2);
    // The back arrow points to the start edge, the right in Arabic.
    ASSERT_NE(shell->backButton(), nullptr);
    EXPECT_EQ(shell->backButton()->property("icon_name").toString(),
              shell->isRightToLeft() ? "arrow_forward" : "arrow_back");

    shell->openDrawer();
    ASSERT_TRUE(shell->drawerOpen());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(shell->drawerOpen());

    shell->openDrawer();
    ASSERT_TRUE(shell->drawerOpen());
    // The drawer stands at the end edge; the shell beside it is dimmed.
    const QRect drawn = shell->drawer()->geometry();
    const QPoint outside = drawn.right() + 40 < shell->width()
                               ? QPoint(drawn.right() + 40, drawn.center().y())
                               : QPoint(drawn.left() - 40, drawn.center().y());
    QWidget* behind = shell->childAt(outside);
    ASSERT_NE(behind, nullptr);
    QTest::mouseClick(behind, Qt::LeftButton, {}, behind->mapFrom(shell.get(), outside));
    EXPECT_FALSE(shell->drawerOpen());
    EXPECT_EQ(shell->state().openPage(), 2);

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Back, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_Left, Qt::KeyboardModifiers(Qt::AltModifier)}}) {
        shell->openPage(3);
        shell->openPage(1);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shell.get(),
                        key, modifiers);
        EXPECT_EQ(shell->state().openPage(), 3);
    }
}

}  // namespace
}  // namespace wexa
