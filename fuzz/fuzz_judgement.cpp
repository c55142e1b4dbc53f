// Fuzzes the reading and the judgement: every input is typed into the degree
// text box of a hidden main window and judged as the judge button does, with
// the message dialog recording instead of waiting. The outcome is then held
// against what must be true of it, worked out here from the text alone, and
// the run aborts on the first input where it is not.
//
// An input is read as UTF-8 (invalid bytes become U+FFFD, as they would on
// the way into the text box); an input that starts with the bytes FF FE is
// read as UTF-16LE instead, so that unpaired surrogates reach the reading too.

#include "foundation/random.h"
#include "judgement/degree_table.h"
#include "judgement/havel_hakimi.h"
#include "platform/application.h"
#include "support/character_names.h"
#include "support/judgement_fixture.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

JudgementWindow* window = nullptr;

QString decode(const std::uint8_t* data, std::size_t size)
{
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        QString text;
        for (std::size_t at = 2; at + 1 < size; at += 2)
            text += QChar(static_cast<char16_t>(data[at] | data[at + 1] << 8));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

[[noreturn]] void fail(const QString& text, const char* broken)
{
    // The text as typed, and unit by unit for the characters that show nothing.
    QStringList codes;
    for (QChar c : text.left(200))
        codes.append(QString::number(c.unicode(), 16));
    const char* more = text.size() > 200 ? " ..." : "";
    std::fprintf(stderr, "\n*** judgement broke: %s\n*** text: \"%s\"%s\n*** UTF-16 units (hex): %s%s\n", broken,
                 text.left(200).toUtf8().constData(), more, qPrintable(codes.join(QChar(u' '))), more);
    std::abort();
}

#define REQUIRE(condition) \
    do { \
        if (!(condition)) \
            fail(text, #condition); \
    } while (false)

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// What the reading must make of a text: the degrees, or the one error that
// the first fault met from the left raises.
struct Expected {
    QList<int> degrees;
    QString errorKind;       // empty when the text reads
    QString errorMessage;    // for a stray character: empty, checked apart
    qsizetype strayAt = -1;  // where the stray character stands
};

Expected expectedReading(const QString& text)
{
    Expected expected;
    qsizetype at = 0;
    for (;;) {
        while (at < text.size() && text[at] == u' ')
            ++at;
        if (at == text.size())
            return expected;
        if (!isDigit(text[at])) {
            expected.errorKind = QStringLiteral("EJisuuError");
            expected.strayAt = at;
            return expected;
        }
        if (expected.degrees.size() == MaxVertices) {
            expected.errorKind = QStringLiteral("EJisuuError");
            expected.errorMessage = QStringLiteral("頂点は26個以下にしてください");
            return expected;
        }
        const qsizetype start = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        // The value of the digits, with leading zeros dropped; long runs of
        // digits are judged by their length.
        QString digits = text.mid(start, at - start);
        digits.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
        const bool fits32 = digits.size() < 10 || (digits.size() == 10 && digits <= QStringLiteral("2147483647"));
        if (!fits32) {
            expected.errorKind = QStringLiteral("EIntOverflow");
            expected.errorMessage = QStringLiteral("整数のオーバーフロー");
            return expected;
        }
        if (digits.toLongLong() > MaxVertices) {
            expected.errorKind = QStringLiteral("ERangeError");
            expected.errorMessage = QStringLiteral("範囲チェックエラー");
            return expected;
        }
        expected.degrees.append(digits.toInt());
    }
}

void checkMatrix(const QString& text, const QList<int>& degrees, const QStringList& matrix)
{
    const qsizetype n = degrees.size();
    REQUIRE(matrix.size() == n);
    static const QRegularExpression cells(QStringLiteral("^( [01])*$"));
    for (const QString& row : matrix)
        REQUIRE(row.size() == 2 * n && cells.match(row).hasMatch());
    for (qsizetype r = 0; r < n; ++r) {
        int sum = 0;
        for (qsizetype c = 0; c < n; ++c) {
            const QChar cell = matrix[r][2 * c + 1];
            REQUIRE(cell == matrix[c][2 * r + 1]);   // symmetric
            sum += cell == u'1';
        }
        REQUIRE(matrix[r][2 * r + 1] == u'0');      // no loops
        REQUIRE(sum == degrees[r]);
    }
}

void check(const QString& text)
{
    const Expected expected = expectedReading(text);
    const auto failure = window->JudgeCatching(text);

    if (failure) {
        REQUIRE(failure->kind == expected.errorKind);
        if (expected.strayAt >= 0) {
            static const QRegularExpression stray(QStringLiteral("^半角の数字と空白以外の文字「(.+)」があります$"));
            const QRegularExpressionMatch match = stray.match(failure->message);
            REQUIRE(match.hasMatch());
            REQUIRE(match.captured(1) == ExpectedNameOfCharacter(text, expected.strayAt));
        } else {
            REQUIRE(failure->message == expected.errorMessage);
        }
        REQUIRE(window->ProcessLines().isEmpty());
        REQUIRE(window->Messages().isEmpty());
        return;
    }

    REQUIRE(expected.errorKind.isEmpty());
    const QStringList process = window->ProcessLines();
    REQUIRE(!process.isEmpty());
    REQUIRE(process.first() == DegreeLineOf(expected.degrees));
    REQUIRE(VertexCount.value() == expected.degrees.size());

    const bool graphical = ErdosGallai(expected.degrees);
    REQUIRE(IsGraphical == graphical);
    if (!graphical) {
        REQUIRE(window->Messages() == QStringList{NotGraphicalMessage});
        return;
    }
    REQUIRE(window->Messages().isEmpty());
    REQUIRE(process.size() >= 2 && !process.last().contains(QRegularExpression(QStringLiteral("\\( *[1-9]"))));
    checkMatrix(text, expected.degrees, window->MatrixLines());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz_judgement")), nullptr};
    new Application(qtArgc, qtArgv);   // lives as long as the process
    window = new JudgementWindow;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetRandomSeed(1);   // the same input builds the same graph, so a finding can be replayed
    check(decode(data, size));
    return 0;
}
