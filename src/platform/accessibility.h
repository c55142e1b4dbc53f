#pragma once
// What a screen reader learns beyond the controls themselves: a widget class
// may be presented in another role than Qt gives it, and a description can
// be told anew. A sentence is announced by a SpokenVerdict.

#include <QAccessible>
#include <QWidget>

// Presents every widget of the class (and of no subclass that has a role of
// its own) in role. Call before anything asks for such a widget's accessible
// interface, which Qt keeps once made.
void GiveAccessibleRole(const QMetaObject& type, QAccessible::Role role);

// Presents every widget of the class as a picture where a screen reader is
// given the page's elements: an image in the page. The desktop keeps Qt's
// role for it, a client area, which its screen readers read as before.
void GivePictureRole(const QMetaObject& type);

// Gives widget a new accessible description and tells screen readers that
// it changed, also when the text is the same: a listener learns of it anew.
void ChangeAccessibleDescription(QWidget* widget, const QString& description);

// Tells screen readers that the controls of window stand elsewhere now, where
// Qt does not tell them itself (it says nothing of a control moved or
// resized): in the page, whose elements for screen readers lie over their
// controls, they follow them.
void TellControlsMoved(QWidget* window);
