#pragma once

#include "screens/shell/main_shell_logic.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;
class QToolButton;
class QVBoxLayout;

namespace wexa {

class WexaPageViewport;

// Creates a page's screen for the signed-in user.
using ShellPageBuilder = std::function<QWidget*(const AppUser& user)>;

// The frame a signed-in staff user works in: the side panel of allowed pages
// (a drawer on a phone), the header with the back control and the branch, and
// the open page. The open page's screen is built once the branches are known
// and again only when the page or the current branch changes; a change of
// width rearranges the frame around the same screen.
class MainShell : public QWidget {
    Q_OBJECT
public:
    // Pages without a builder show their title and that they are not yet available.
    MainShell(const AppUser& user, std::function<void()> onLogout,
              QHash<QString, ShellPageBuilder> builders, QWidget* parent = nullptr);

    MainShellLogic& state() { return _state; }
    QWidget* pageWidget() const { return _page; }
    int pagesBuilt() const { return _pagesBuilt; }
    ShellLayout currentLayout() const { return _layout; }
    QList<QPushButton*> sideButtons() const { return _sideButtons; }
    QPushButton* backButton() const { return _back; }
    QPushButton* signOutButton() const { return _signOut; }
    QWidget* branchChip() const { return _branchChip; }
    bool drawerOpen() const;
    QWidget* drawer() const { return _drawer; }

    // What the side buttons, the back control and the selector do.
    void openPage(int position);
    void goBack();
    void handlePhoneSystemBack();
    void openDrawer();
    void closeDrawer();
    // The desktop side panel narrow (true) or wide, as its toggle sets it.
    void setSidePanelCollapsed(bool collapsed);
    // The key that takes the keyboard to the open page's side button from
    // any page (the drawer on a phone).
    static constexpr int kSidePanelKey = Qt::Key_F9;
    void focusSidePanel();
    bool sidePanelCollapsed() const { return _collapsed; }
    void switchBranch(const QString& branchId);
    // Asks for a branch in a bottom sheet; empty when none was chosen.
    std::function<QString(QWidget* anchor)> chooseBranch;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNoPermission(const std::function<void()>& onLogout);
    // The parts of the shell, built once.
    void buildSidePanelFrame();
    void buildPageColumn();
    void buildDrawer();
    void installShellKeys();
    void addBrandCard(QVBoxLayout* into, QWidget* owner, bool drawerForm);
    void addPageButtons(QVBoxLayout* into, QWidget* owner, bool compact, bool drawerForm,
                        const std::function<void(QPushButton*)>& walked);
    void relayout();
    void rebuildSidePanel(QVBoxLayout* into, bool compact, bool drawerForm);
    void rebuildHeader();
    void refresh();
    void ensurePage();
    void focusOpenPage();
    QString askBranch(QWidget* anchor);

    MainShellLogic _state;
    std::function<void()> _onLogout;
    QHash<QString, ShellPageBuilder> _builders;
    ShellLayout _layout;
    bool _collapsed = false;
    bool _laidOut = false;
    QWidget* _side = nullptr;
    QVBoxLayout* _sideColumn = nullptr;
    QWidget* _header = nullptr;
    QHBoxLayout* _headerRow = nullptr;
    QVBoxLayout* _pageColumn = nullptr;
    QHBoxLayout* _root = nullptr;
    QWidget* _drawer = nullptr;
    QWidget* _scrim = nullptr;
    QWidget* _sideScroll = nullptr;
    QVBoxLayout* _drawerColumn = nullptr;
    QPointer<QWidget> _page;
    QPointer<WexaPageViewport> _viewport;
    QString _pageKey;
    int _pagesBuilt = 0;
    QList<QPushButton*> _sideButtons;
    QPushButton* _back = nullptr;
    QPushButton* _signOut = nullptr;
    QWidget* _branchChip = nullptr;
    QShortcut* _drawerEscape = nullptr;
    // The buttons of the side panel and of the drawer, top to bottom: Up and
    // Down walk them.
    QList<QPointer<QPushButton>> _panelOrder;
    QList<QPointer<QPushButton>> _drawerOrder;
};

}  // namespace wexa
