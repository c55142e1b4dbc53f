#include "platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QWidget>

#include <utility>

#ifdef Q_OS_WASM
namespace {

// The page's faces as the program started with them: file name, font id.
QHash<QString, int>& firstFaces()
{
    static QHash<QString, int> faces;
    return faces;
}

} // namespace
#endif

const ShippedFace& MinchoFace()
{
    static const ShippedFace face{QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"), QStringLiteral("ipam.ttf")};
    return face;
}

const ShippedFace& GothicFace()
{
    static const ShippedFace face{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("ipag.ttf")};
    return face;
}

QStringList LoadMissingFaces(const QString& folder, const QList<ShippedFace>& faces)
{
    QStringList loaded;
    for (const ShippedFace& face : faces) {
        if (QFontDatabase::hasFamily(face.wanted) || QFontDatabase::hasFamily(face.standIn))
            continue;
        const int id = QFontDatabase::addApplicationFont(QDir(folder).filePath(face.fileName));
        if (id >= 0)
            loaded += QFontDatabase::applicationFontFamilies(id);
    }
    return loaded;
}

void LoadShippedFonts()
{
#if defined(Q_OS_WIN)
    const QStringList loaded =
        LoadMissingFaces(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")),
                         {MinchoFace(), GothicFace()});
#elif defined(Q_OS_WASM)
    // The page's loader puts the faces there before the program starts. They
    // are the IPA faces cut to the characters of the program's own texts, and
    // renamed, as the IPA licence asks of a changed face; they stand in for
    // the IPA names that the window asks for. Beside them Qt's own face, cut
    // likewise. The rest of each face comes later (LoadLaterFaces).
    QStringList loaded;
    for (const auto& [standIn, file] : {std::pair{MinchoFace().standIn, QStringLiteral("mincho.ttf")},
                                        std::pair{GothicFace().standIn, QStringLiteral("gothic.ttf")},
                                        std::pair{QString(), QStringLiteral("sans.ttf")}}) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/fonts/") + file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            continue;
        firstFaces().insert(file, id);
        if (standIn.isEmpty())
            continue;
        QFont::insertSubstitution(standIn, families.first());
        loaded += families;
    }
#endif
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    // The boxes are written in the system's interface and message faces,
    // which lack Japanese as well on such a system: the loaded faces stand
    // in for their missing characters.
    if (!loaded.isEmpty()) {
        QFont::insertSubstitutions(QApplication::font().family(), loaded);
        QFont::insertSubstitutions(QApplication::font("QMessageBoxLabel").family(), loaded);
    }
#endif
}

QStringList FamiliesFor(const QString& windowsFace, const QStringList& standIns)
{
#ifdef Q_OS_WIN
    if (QFontDatabase::hasFamily(windowsFace))
        return QStringList{windowsFace} + standIns;
#else
    Q_UNUSED(windowsFace);
#endif
    return standIns;
}

QStringList FamiliesFor(const ShippedFace& face, const QString& generic)
{
    return FamiliesFor(face.wanted, {face.standIn, generic});
}

void LoadLaterFaces()
{
#ifdef Q_OS_WASM
    // Each whole face takes the place of its cut, under the same family, so
    // that every font the window has set stays as it is. Text already laid
    // out is laid out again: a character typed before the whole face came
    // is drawn from it now.
    bool replaced = false;
    for (auto face = firstFaces().begin(); face != firstFaces().end(); ++face) {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/fonts/later/") + face.key());
        if (id < 0)
            continue;
        QFontDatabase::removeApplicationFont(face.value());
        face.value() = id;
        replaced = true;
    }
    if (!replaced)
        return;
    for (QWidget* widget : QApplication::allWidgets()) {
        QEvent changed(QEvent::FontChange);
        QCoreApplication::sendEvent(widget, &changed);
    }
#endif
}
