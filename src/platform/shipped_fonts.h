#pragma once
// Faces shipped beside the program, for a system that has neither the face
// the window names first nor its stand-in.
//
// Japanese Windows has ＭＳ 明朝 and ＭＳ ゴシック; a Windows of another
// language may have no Japanese face at all, and its font fallback would
// then draw boxes. The Windows build therefore ships the IPA faces in a
// fonts folder beside the program and loads them, for this process alone,
// where both the Windows face and the IPA face are missing. Linux has the
// IPA faces from its packages, and nothing is loaded there. A browser gives
// a page no faces of the system at all: the page carries the IPA faces, cut
// first to the program's own characters and then, a little later, to those
// of Japanese text, and loads them the same way.

#include <QList>
#include <QString>
#include <QStringList>

struct ShippedFace {
    QString wanted;     // the face the window names first
    QString standIn;    // the face that stands in for it, which the file holds
    QString fileName;   // the file in the fonts folder
};

// The program's two faces: the Windows faces, and the IPA faces that stand
// in for them, shipped beside the program on Windows as ipam.ttf and
// ipag.ttf.
const ShippedFace& MinchoFace();
const ShippedFace& GothicFace();

// Loads from folder the file of each face whose wanted face and stand-in are
// both missing. Returns the families that the loaded files hold.
QStringList LoadMissingFaces(const QString& folder, const QList<ShippedFace>& faces);

// On Windows, the IPA faces from the fonts folder beside the program, where
// they are needed; in the browser, those that the page carries; elsewhere
// nothing.
void LoadShippedFonts();

// In the browser, once the page has put the whole faces beside the cut ones
// that the program started with (in /fonts/later): puts each in the place
// of its cut, and draws every text again. Elsewhere nothing.
void LoadLaterFaces();

// The families to ask for a face: the Windows face first where it is
// installed, then its stand-ins. Outside Windows the Windows face is not
// asked for at all, since looking for a missing family costs a search of
// all fonts for the nearest.
QStringList FamiliesFor(const QString& windowsFace, const QStringList& standIns);

// The families to ask for face: its Windows face where it is installed, its
// IPA face, and then the generic family.
QStringList FamiliesFor(const ShippedFace& face, const QString& generic);
