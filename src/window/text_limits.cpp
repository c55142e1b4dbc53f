/*
 * Words the refusals and bundles them, as callbacks, with the numbers they quote, so the limit
 * enforced and the limit shown cannot differ.
 */
#include "window/text_limits.h"

#include <QLocale>

QString RefusalMessage(const QString& name, Refused what, qsizetype limit, qsizetype attempted)
{
    const QString reason = what == Refused::Length ? QStringLiteral("%1が長すぎるため") : QStringLiteral("%1に絵文字が多すぎるため");
    const QString bound = what == Refused::Length ? QStringLiteral("%1は %2 文字までです。この入力では %3 文字になります。")
                                                  : QStringLiteral("%1は絵文字 %2 個までです。この入力では %3 個になります。");
    const QLocale english(QLocale::English);   // digits grouped by commas
    // The parts are joined first, so one arg() call fills every %1 and a percent sign in name is
    // not taken for a placeholder. A limit of 10000 reads 10,000.
    return (reason + QStringLiteral("、この入力は受け付けませんでした。\r") + bound + QStringLiteral("\r%1は入力の前のままです。"))
        .arg(name, english.toString(limit), english.toString(attempted));
}

TextLengthLimit TextLimitFor(const QString& name, qsizetype maxLength)
{
    // The callbacks keep copies of name and maxLength, since they run after this call has
    // returned.
    return {maxLength, UndoHistoryBudget,
            [name, maxLength](qsizetype attempted) { return RefusalMessage(name, Refused::Length, maxLength, attempted); },
            MaxColorGlyphs,
            [name](qsizetype attempted) { return RefusalMessage(name, Refused::Emoji, MaxColorGlyphs, attempted); }};
}
