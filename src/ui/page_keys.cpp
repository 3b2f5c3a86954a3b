/*
 * Routes key presses to the pages that declared them before the focused control sees them.
 * declarePageKeys() stores a page's declarations in a KeyTable, a child of the page that enters
 * itself in a shared index under the page's address. One PageKeyRouter on the application takes a
 * press at the focus widget, climbs through its parents and passes the key to handle() for pages
 * with a table until one consumes it; otherwise the control gets it as usual.
 */
#include "ui/page_keys.h"

#include "ui/keyboard_focus.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace wexa {
namespace {

// The letter the Arabic layout puts on a Latin letter's key; 0 for none.
int arabicOnSameKey(int key) {
    static const QHash<int, int> letters{
        {Qt::Key_Q, 0x0636}, {Qt::Key_W, 0x0635}, {Qt::Key_E, 0x062B}, {Qt::Key_R, 0x0642},
        {Qt::Key_T, 0x0641}, {Qt::Key_Y, 0x063A}, {Qt::Key_U, 0x0639}, {Qt::Key_I, 0x0647},
        {Qt::Key_O, 0x062E}, {Qt::Key_P, 0x062D}, {Qt::Key_A, 0x0634}, {Qt::Key_S, 0x0633},
        {Qt::Key_D, 0x064A}, {Qt::Key_F, 0x0628}, {Qt::Key_G, 0x0644}, {Qt::Key_H, 0x0627},
        {Qt::Key_J, 0x062A}, {Qt::Key_K, 0x0646}, {Qt::Key_L, 0x0645}, {Qt::Key_Z, 0x0626},
        {Qt::Key_X, 0x0621}, {Qt::Key_C, 0x0624}, {Qt::Key_V, 0x0631}, {Qt::Key_N, 0x0649},
        {Qt::Key_M, 0x0629}};
    return letters.value(key, 0);
}

// The table of one page; it goes with the page.
class KeyTable : public QObject {
public:
    KeyTable(QWidget* page, PageKeys table) : QObject(page), keys(std::move(table)), _page(page) {
        tables().insert(page, this);
    }
    // Erases the entry only while it still points here, so another table entered for the same page
    // would survive.
    ~KeyTable() override {
        auto at = tables().find(_page);
        if (at != tables().end() && at.value() == this)
            tables().erase(at);
    }
    static KeyTable* of(const QObject* page) { return tables().value(page, nullptr); }

    PageKeys keys;

private:
    // Only a key of the index: the table goes while its page is destroyed.
    const QObject* _page;

    static QHash<const QObject*, KeyTable*>& tables() {
        static QHash<const QObject*, KeyTable*> all;
        return all;
    }
};

bool matches(const PageKey& declared, const QKeyEvent* key, Qt::KeyboardModifiers ignored) {
    const int code = key->key();
    // For a declared F, both Key_F and 0x0628 pass. The test for 0 keeps an event without a key
    // code from matching a key that has no Arabic letter listed.
    if (code != declared.key && (code == 0 || code != arabicOnSameKey(declared.key)))
        return false;
    // With Shift and Alt ignored by default, Ctrl+Shift+F leaves just Ctrl and matches a ctrl
    // declaration, while Meta stays in held and fails it. Dropping the keypad flag lets keypad
    // digits match too.
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::KeypadModifier | ignored);
    const bool ctrl = held.testFlag(Qt::ControlModifier);
    return ctrl == declared.ctrl && (held & ~Qt::ControlModifier) == Qt::NoModifier;
}

bool isTab(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !key->modifiers().testFlag(Qt::ControlModifier) &&
           !key->modifiers().testFlag(Qt::AltModifier);
}

// The page acts on the key when it is shown in the window that has the
// keys and nothing modal stands over it.
bool takesKeys(const QWidget* page) {
    return page->isVisible() && QApplication::activeModalWidget() == nullptr &&
           QApplication::activeWindow() == page->window();
}

bool handle(QWidget* page, const PageKeys& table, QWidget* focus, const QKeyEvent* key) {
    // Comes ahead of the repeat check, so a held Tab keeps moving the focus even when repeats is
    // false.
    if (table.tabStaysInPage && isTab(key)) {
        const bool back =
            key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier);
        moveTabFocusWithin(page, !back);
        return true;
    }
    if (key->isAutoRepeat() && !table.repeats)
        return false;
    for (const PageKey& declared : table.keys) {
        if (!matches(declared, key, table.ignoredModifiers))
            continue;
        // isAncestorOf() is false for the control itself, hence the separate comparison with the
        // focus.
        if (declared.within != nullptr && declared.within != focus &&
            !declared.within->isAncestorOf(focus))
            continue;
        // An action returning false lets later declarations of the same key try, then the pages
        // further out.
        if (declared.action && declared.action())
            return true;
    }
    return false;
}

class PageKeyRouter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Seen once, at the control that has the focus, before it.
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || watched != focus)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The climb includes the focus's own window and ends there, so a page in a parent window
        // gets no keys typed in a dialog.
        for (QWidget* at = focus; at != nullptr;
             at = at->isWindow() ? nullptr : at->parentWidget()) {
            KeyTable* table = KeyTable::of(at);
            if (table == nullptr || !takesKeys(at))
                continue;
            // The action may close the page: the table is copied first.
            const PageKeys keys = table->keys;
            if (handle(at, keys, focus, key))
                return true;
        }
        return false;
    }
};

}  // namespace

void installPageKeys(QApplication* application) {
    // The QPointer clears itself when the router dies with its application, so a later application
    // can get a new one.
    static QPointer<PageKeyRouter> router;
    if (router != nullptr || application == nullptr)
        return;
    router = new PageKeyRouter(application);
    application->installEventFilter(router);
}

void declarePageKeys(QWidget* page, PageKeys keys) {
    installPageKeys(qobject_cast<QApplication*>(QCoreApplication::instance()));
    // The old table must be looked up before the new one takes its entry; on a first declaration
    // this deletes null, which does nothing.
    delete KeyTable::of(page);
    new KeyTable(page, std::move(keys));
}

bool takesKeysBackToWorkingField(const QWidget* page) {
    const KeyTable* table = KeyTable::of(page);
    return table != nullptr && table->keys.keysBackToWorkingField;
}

}  // namespace wexa
