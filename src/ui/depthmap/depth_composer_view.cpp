/*
 * Builds the composer inside the ruler scroll box: a painted frame holds a basis widget, which
 * holds the canvas, and the eight move handles are children of the frame so they can stand over
 * the canvas edge. LayOut sizes the basis to the map and the frame to the map plus a margin on
 * each side. ShowHandles places the handles with that same margin offset. Mouse moves that reach
 * the frame or the viewport are turned into canvas coordinates and passed to OnHoverBeside.
 */
#include "ui/depthmap/depth_composer_view.h"

#include "depthmap/editor_geometry.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/move_handle.h"
#include "ui/widgets/lumo_ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace lumora {

namespace {

// The frame is 2 pixels wide; beyond it the surface leaves room for the
// handles of a selection at the map's edge.
constexpr int kFrame = 2;
// Half a handle plus one plus the frame, so a handle centred on a pixel at the map's edge still
// lies inside the frame widget; if kHandleSize is 10 the margin is 5 + 1 + 2 = 8.
constexpr int kMargin = kHandleSize / 2 + 1 + kFrame;

class ComposerFrame : public QWidget
{
public:
    explicit ComposerFrame(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("DMC_Background"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().mid());
        // Insetting by kMargin - kFrame leaves a dark grey band kFrame pixels wide around the
        // basis; with a margin of 8 it runs from 6 to 8 on each side.
        painter.fillRect(
            rect().adjusted(kMargin - kFrame, kMargin - kFrame, kFrame - kMargin, kFrame - kMargin),
            Qt::darkGray);
    }
};

} // namespace

DepthComposerView::DepthComposerView(QWidget* parent) : RulerScrollBox(parent)
{
    setObjectName(QStringLiteral("DMC_View"));
    QScrollArea* scroll = ScrollArea();
    scroll->horizontalScrollBar()->setObjectName(QStringLiteral("ScrollBar3"));
    scroll->verticalScrollBar()->setObjectName(QStringLiteral("ScrollBar2"));
    frame_ = new ComposerFrame(scroll);
    basis_ = new QWidget(frame_);
    basis_->setObjectName(QStringLiteral("DMC_Basis"));
    // Canvas pixel (0,0) lies at frame pixel (kMargin, kMargin), the offset ShowHandles adds to
    // every handle position.
    basis_->move(kMargin, kMargin);
    canvas_ = new DepthCanvas(basis_);
    // Handle number k is stored at index k - 1, the slot Handle(k) reads.
    for (int k = 1; k <= kHandleCount; ++k)
        handles_[static_cast<size_t>(k - 1)] = new MoveHandle(k, frame_);
    SetContent(frame_, canvas_, QPoint(0, 0));
    // Both get tracking and this filter, so moves beside the map are reported even without a
    // pressed button.
    for (QWidget* beside : {scroll->viewport(), frame_}) {
        beside->setMouseTracking(true);
        beside->installEventFilter(this);
    }
    // A 1 x 1 drawing area until a map is laid out.
    LayOut(1, 1);
}

void DepthComposerView::LayOut(int width, int height)
{
    basis_->setFixedSize(width, height);
    canvas_->move(0, 0);
    // The frame is the map plus the margin on both sides.
    frame_->setFixedSize(width + 2 * kMargin, height + 2 * kMargin);
    ScrollToTopLeft();
}

void DepthComposerView::ShowHandles(const Box& selection)
{
    for (MoveHandle* handle : handles_) {
        const EditorPoint at = HandlePosition(selection, handle->Number());
        handle->move(at.X + kMargin, at.Y + kMargin);
        handle->show();
        handle->raise();
    }
}

void DepthComposerView::HideHandles()
{
    for (MoveHandle* handle : handles_)
        handle->hide();
}

bool DepthComposerView::HandlesShown() const
{
    // isVisibleTo(frame_) asks only whether the handle itself is hidden, so the answer does not
    // depend on whether the window is on screen; the handles are shown and hidden together, so the
    // first stands for all.
    return handles_[0]->isVisibleTo(frame_);
}

void DepthComposerView::SetMarkers(int x1, int y1, int x2, int y2)
{
    TopRuler()->SetMarkers(x1, x2);
    LeftRuler()->SetMarkers(y1, y2);
}

void DepthComposerView::HideMarkers()
{
    TopRuler()->HideMarkers();
    LeftRuler()->HideMarkers();
}

bool DepthComposerView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && OnHoverBeside &&
        (watched == frame_ || watched == ScrollArea()->viewport())) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The canvas lies at the basis' origin, so canvas coordinates are map pixels, negative to
        // the left of or above the map.
        const QPoint at = canvas_->mapFromGlobal(mouse->globalPosition().toPoint());
        OnHoverBeside(at.x(), at.y());
    }
    // The event is always passed on, never consumed here.
    return RulerScrollBox::eventFilter(watched, event);
}

} // namespace lumora
