#include "platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

#include <utility>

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
    // are the IPA faces cut to the characters of Japanese text, and renamed,
    // as the IPA licence asks of a changed face; they stand in for the IPA
    // names that the window asks for.
    QStringList loaded;
    for (const auto& [standIn, file] : {std::pair{MinchoFace().standIn, QStringLiteral("/fonts/mincho.ttf")},
                                        std::pair{GothicFace().standIn, QStringLiteral("/fonts/gothic.ttf")}}) {
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(file));
        if (!families.isEmpty())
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
