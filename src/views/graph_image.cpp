#include "views/graph_image.h"

#include "judgement/degree_table.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/page_screen.h"
#include "platform/pixel_ratio.h"
#include "platform/screen_watcher.h"
#include "window/form_graphical.h"

#include <QPainter>

namespace {

QString sizeInWords(const DrawnGraph& graph)
{
    return QStringLiteral("頂点 %1 個、辺 %2 本").arg(graph.VertexCount).arg(graph.Edges.size());
}

// The picture in words, for those who cannot see it: its size, then every
// edge by the letters of its ends, in the order of the matrix rows.
QString describe(const std::optional<DrawnGraph>& graph)
{
    if (!graph)
        return QStringLiteral("まだグラフは描かれていません。");
    QStringList edges;
    for (const auto& [from, to] : graph->Edges)
        edges.append(QString(VertexLabel(from)) + QChar(u'\u2013') + QString(VertexLabel(to)));
    QString text = sizeInWords(*graph);
    if (!edges.isEmpty())
        text += QStringLiteral("：") + edges.join(QStringLiteral(", "));
    return text + QStringLiteral("。");
}

} // namespace

GraphImage::GraphImage(TColor background, QWidget* parent) : QWidget(parent), background_(background)
{
    GivePictureRole(staticMetaObject);
    setAccessibleDescription(describe(graph_));
    // The new screen's pixel ratio may differ.
    WhenScreenChanges(this, [this] { drawLater(); });
}

void GraphImage::ShowGraph(DrawnGraph graph)
{
    graph_ = std::move(graph);
    draw();
    update();
    // Told on every drawing, also of the same graph again: it is a new one.
    ChangeAccessibleDescription(this, describe(graph_));
}

QString GraphImage::Announcement() const
{
    if (!graph_)
        return {};
    return QStringLiteral("グラフが存在します。%1。").arg(sizeInWords(*graph_));
}

// On a surface of the control's size at its screen's pixel ratio. A surface
// of another size or ratio is replaced by a fresh one; the canvas keeps its
// pen, brush and font.
void GraphImage::draw()
{
    if (!SurfaceFits(picture_, this))
        picture_ = SurfaceFor(this);
    DrawGraphOn(canvas_, size(), *graph_, background_);
    stale_ = false;
}

void GraphImage::drawLater()
{
    if (graph_) {
        stale_ = true;
        update();
    }
}

// The ratio can also change without a change of screen. A page zoomed
// changes its ratio before the window takes its new size: while the
// page's screen changes, a picture whose size has not changed yet stays as
// it is, and the graph is drawn once the window has followed.
void GraphImage::bringUpToDate()
{
    if (!graph_ || (!stale_ && SurfaceFits(picture_, this)))
        return;
    if (PageScreenChanging() && size() == picture_.deviceIndependentSize().toSize()) {
        if (!waitingForScreen_) {
            waitingForScreen_ = true;
            WhenPageScreenSettles(this, [this] {
                waitingForScreen_ = false;
                update();
            });
        }
        return;
    }
    HandleEvent([this] { draw(); });
}

const QImage& GraphImage::Picture()
{
    bringUpToDate();
    return picture_;
}

void GraphImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    drawLater();
}

void GraphImage::paintEvent(QPaintEvent*)
{
    bringUpToDate();
    if (!picture_.isNull())
        QPainter(this).drawImage(0, 0, picture_);
}

DrawnGraph GraphOfTable()
{
    DrawnGraph graph;
    graph.VertexCount = VertexCount.value();
    for (Int i = 1; i <= VertexCount - 1; ++i)
        for (Int j = i + 1; j <= VertexCount; ++j)
            if (Adjacency[i][j] != 0)
                graph.Edges.append({i.value(), j.value()});
    return graph;
}

void DrawGraph()
{
    FormGraphical->ImageGraph->ShowGraph(GraphOfTable());
}
