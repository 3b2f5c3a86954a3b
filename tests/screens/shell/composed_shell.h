#pragma once

// The application composed as the host composes it, in the host's window at a
// given size, with a user signed in to the shell: the start of every test that
// drives the application as a person does, by keys sent to whatever has the
// focus.
#include "access/app_user.h"
#include "app_composition.h"
#include "fixtures/widget_driving.h"
#include "screens/frame/wexa_app.h"
#include "screens/shell/main_shell.h"

#include <QApplication>
#include <QMainWindow>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace wexa::test {

class ComposedShell {
protected:
    // The host's window at `size`, shown and active, `user` signed in and
    // the shell's first page built.
    void composeShell(QSize size, const AppUser& user) {
        ASSERT_NO_FATAL_FAILURE(composeStarted(size));
        app->state().onLoggedIn(user);
        shell = qobject_cast<MainShell*>(app->currentScreen());
        ASSERT_NE(shell, nullptr);
        ASSERT_TRUE(waitUntil([&] { return shell->pageWidget() != nullptr; }));
        QTest::qWait(20);
    }

    // The host's window at `size`, shown and active, the start-up over and
    // nobody signed in yet: the sign-in screen, when a user exists.
    void composeStarted(QSize size) {
        window = std::make_unique<QMainWindow>();
        window->setGeometry(10, 10, size.width(), size.height());
        app = new WexaApp(window.get());
        composeApplication(*app);
        window->setCentralWidget(app);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(waitUntil([&] { return !app->state().loading(); }));
    }

    // The window and all it holds gone, before the database it worked on.
    void closeShell() {
        window.reset();
        app = nullptr;
        shell = nullptr;
    }

    // The side panel's place of a page among the user's pages; -1 when the
    // user may not open it.
    int positionOf(const QString& pageId) const {
        const auto& allowed = shell->state().allowed();
        for (int i = 0; i < allowed.size(); ++i) {
            if (allowed[i].id == pageId)
                return i;
        }
        return -1;
    }

    // A dialog closed: the window system gives the activation back to the
    // window under it (the offscreen platform leaves that to the test).
    void backFromDialog() {
        std::ignore = waitUntil([] { return QApplication::activeModalWidget() == nullptr; });
        if (QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            QApplication::setActiveWindow(window.get());
            std::ignore = QTest::qWaitForWindowActive(window.get());
        }
        QTest::qWait(40);
    }

    std::unique_ptr<QMainWindow> window;
    WexaApp* app = nullptr;
    MainShell* shell = nullptr;
};

// The tests' names at each till size: 1280x720, 1366x768.
inline std::string tillSizeName(const ::testing::TestParamInfo<QSize>& info) {
    return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

}  // namespace wexa::test
