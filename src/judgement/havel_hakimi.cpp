#include "judgement/havel_hakimi.h"

#include "foundation/random.h"
#include "judgement/degree_table.h"
#include "platform/dialogs.h"
#include "views/graph_image.h"
#include "views/listings.h"

const QString NotGraphicalMessage = QStringLiteral("\r　　ｎｏｔ Ｇｒａｐｈｉｃａｌ　　\r");

namespace {

// The current degree of the vertex standing at position p.
Int degreeAt(Int p) { return Jisuu[Order[p]]; }

void exchangeOrder(Int p, Int q)
{
    const VertexEntry at = Order[p];
    Order[p] = Order[q];
    Order[q] = at;
}

} // namespace

void SortJisuu()
{
    // Insertion sort with a sentinel in slot 0. Order is still the identity,
    // so pass i inserts vertex i; only strictly smaller degrees move aside.
    for (Int i = 2; i <= VertexCount; ++i) {
        Order[0] = i;
        Int j = i;
        while (Jisuu[Order[j - 1]] < Jisuu[i]) {
            Order[j] = Order[j - 1];
            --j;
        }
        Order[j] = i;
    }
    ShowJisuu();
}

void ShuffleTies(Int p)
{
    const Int key = degreeAt(p);
    Int lo = p;
    while (lo > 1 && degreeAt(lo - 1) == key)
        --lo;
    Int hi = p;
    while (hi < VertexCount && degreeAt(hi + 1) == key)
        ++hi;
    // Fisher–Yates, from the top of the run down.
    while (hi > lo) {
        exchangeOrder(lo + Random(hi - lo + 1), hi);
        --hi;
    }
}

void RestoreOrder(Int last)
{
    const Int key = degreeAt(last);
    Int j = last + 1;
    while (j <= VertexCount && degreeAt(j) > key)
        ++j;
    if (j == last + 1)
        return;   // nothing behind the lowered vertices outranks them
    Int k = last - 1;
    while (degreeAt(k) == key)
        --k;
    // Swap the lowered block (k+1..last) with the higher block (last+1..j-1),
    // from the outside in, until one of them is used up.
    do {
        ++k;
        --j;
        exchangeOrder(k, j);
    } while (k != last && j != last + 1);
}

void HavelHakimi()
{
    for (Int r = 1; r <= VertexCount; ++r)
        for (Int c = 1; c <= VertexCount; ++c)
            Adjacency[r][c] = 0;
    IsGraphical = true;
    if (VertexCount == 0)
        IsGraphical = false;

    for (Int i = 1; IsGraphical && i <= VertexCount && degreeAt(i) > 0; ++i) {
        ShuffleTies(i);
        const Int d = degreeAt(i);
        const Int reach = i + d;
        if (reach > VertexCount || degreeAt(reach) == 0) {
            IsGraphical = false;
            break;
        }
        ShuffleTies(reach);
        const Int u = Order[i];   // after the shuffle: another vertex of degree d may stand here now
        for (Int p = i + 1; p <= reach; ++p) {
            const Int v = Order[p];
            Jisuu[v] = Jisuu[v] - 1;
            Adjacency[u][v] = 1;
            Adjacency[v][u] = 1;
        }
        RestoreOrder(reach);
        Jisuu[Order[i]] = 0;
        ShowJisuu();
    }

    if (IsGraphical) {
        ShowMatrix();
        DrawGraph();
    } else {
        ShowMessage(NotGraphicalMessage);
    }
}
