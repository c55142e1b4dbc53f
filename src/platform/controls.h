#pragma once
// What the window's controls need of Qt beyond their plain use: keys that
// press a button, a text's line height, a click on a text that only shows,
// and what an input method is told to offer.

#include <functional>

class QAbstractScrollArea;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QTextEdit;

// Whether the key is Return or the keypad's Enter.
bool IsEnterKey(const QKeyEvent* key);

// Makes Return and the keypad's Enter, without a modifier, press the button
// while it has the focus, as Space does. Qt presses a push button on Enter
// only when it is a default button, and a window may have none.
void PressOnEnter(QPushButton* button);

// Makes the button's shortcut, Alt and its underlined letter, press it at
// once, as a click does, and every time the keys are pressed. (Qt's own
// shortcut shows the button pressed for a tenth of a second first, and
// drops a second press meanwhile: docs/qt-workarounds.md.)
void ClickAtOnceOnShortcut(QPushButton* button);

// Sets every line of the text edit's document the given number of pixels
// apart, whatever its face's own spacing. (A plain text edit ignores line
// heights; a rich text one keeps them.)
void FixedLineHeight(QTextEdit* edit, int pixels);

// Calls clicked when the left mouse button is released over the visible
// part of a scroll area's contents, such as a text edit that takes no
// input, instead of handing the release to the control.
void WhenClicked(QAbstractScrollArea* area, std::function<void()> clicked);

// Asks an input method to offer half-width digits and Latin letters first,
// without predictions. Nothing is filtered: the hints only change what the
// input method offers.
void AskForDigits(QLineEdit* edit);
