#include "platform/shipped_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>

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
#ifdef Q_OS_WIN
    const QStringList loaded =
        LoadMissingFaces(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")),
                         {{QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"), QStringLiteral("ipam.ttf")},
                          {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("ipag.ttf")}});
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
