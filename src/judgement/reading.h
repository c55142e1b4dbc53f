#pragma once
// Reading the degree text of EditJisuu into the degree table.

#include "foundation/checked.h"
#include "foundation/errors.h"

#include <QString>

// A degree text that cannot be read: a character other than the ASCII digits
// and the space, or more numbers than there are vertex letters.
class EJisuuError : public Exception {
    using Exception::Exception;
};

// Takes the number at the front of text, after any spaces, and leaves in text
// what follows the number. Returns 0 when no digit follows the spaces. Raises
// EIntOverflow, leaving text unchanged, when the number exceeds 2^31 - 1.
Int GetNumber(QString& text);

// How the character at text[at], which the reading does not accept, is named
// in its message: as typed where it shows a mark of its own; where it would
// show nothing, by its code (U+XXXX), but for the ideographic space and the
// tab, which get their Japanese names.
QString NameOfCharacter(const QString& text, qsizetype at);

// Reads EditJisuu's text: one vertex per number, at most 26, each a degree
// from 0 to 26. Ends by appending the first degree line.
void ReadJisuu();

