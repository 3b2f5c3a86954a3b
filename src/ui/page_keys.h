#pragma once

#include <QList>
#include <Qt>

#include <functional>

class QApplication;
class QWidget;

namespace wexa {

// One key a page answers.
struct PageKey {
    // A Qt key code. A Latin letter also answers to the letter an Arabic
    // layout puts on the same key: Ctrl+F is Ctrl+ب there.
    int key = 0;
    // Held with either Ctrl key; the key means nothing to the page the other
    // way round.
    bool ctrl = false;
    // What the key does; false when it did nothing here, and the key goes on
    // to the focused control.
    std::function<bool()> action;
    // Only while the focus is in this control of the page (a list, a line
    // table, a field), which lives as long as the page; null: anywhere in
    // the page.
    QWidget* within = nullptr;
};

// The keys of a page, declared once.
struct PageKeys {
    QList<PageKey> keys;
    // Held besides Ctrl, these change no key's meaning; any other modifier
    // held makes the key none of the page's.
    Qt::KeyboardModifiers ignoredModifiers = Qt::ShiftModifier | Qt::AltModifier;
    // A key held down acts again on each automatic repeat; otherwise only its
    // first press acts.
    bool repeats = false;
    // Tab and Shift+Tab go round the page's own controls, never out to the
    // frame around it.
    bool tabStaysInPage = false;
    // When the window gets the keyboard back from a dialog or another window
    // and it lands outside the page's text fields, it goes to the page's
    // working field (see keepFocusInPage).
    bool keysBackToWorkingField = false;
};

// The keys of `page`, seen before the focused control while the page is
// shown in the active window, no modal dialog is open and the focus is in
// the page: the innermost page around the focus first, then the pages
// around it. Declared again, the new table replaces the old; the
// declaration goes with the page.
void declarePageKeys(QWidget* page, PageKeys keys);

// Whether `page` asked for the keyboard back after a dialog.
bool takesKeysBackToWorkingField(const QWidget* page);

// The one application filter that routes the declared keys; installed once
// for the whole application (declarePageKeys installs it when nothing did).
void installPageKeys(QApplication* application);

}  // namespace wexa
