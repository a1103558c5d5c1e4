#include "ui/depthmap/depth_composer_view.h"

#include "depthmap/editor_geometry.h"
#include "ui/depthmap/depth_canvas.h"
#include "ui/depthmap/move_handle.h"
#include "ui/widgets/lumo_ruler.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace lumora {

namespace {

// The frame is 2 pixels wide; beyond it the surface leaves room for the
// handles of a selection at the map's edge.
constexpr int kFrame = 2;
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
        painter.fillRect(
            rect().adjusted(kMargin - kFrame, kMargin - kFrame, kFrame - kMargin, kFrame - kMargin),
            Qt::darkGray);
    }
};

} // namespace

DepthComposerView::DepthComposerView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DMC_View"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("LumoScrollBox1"));
    scroll_->horizontalScrollBar()->setObjectName(QStringLiteral("ScrollBar3"));
    scroll_->verticalScrollBar()->setObjectName(QStringLiteral("ScrollBar2"));
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Mid);
    frame_ = new ComposerFrame(scroll_);
    basis_ = new QWidget(frame_);
    basis_->setObjectName(QStringLiteral("DMC_Basis"));
    basis_->move(kMargin, kMargin);
    canvas_ = new DepthCanvas(basis_);
    for (int k = 1; k <= kHandleCount; ++k)
        handles_[static_cast<size_t>(k - 1)] = new MoveHandle(k, frame_);
    scroll_->setWidget(frame_);

    top_ = new LumoRuler(Qt::Horizontal, this);
    top_->setObjectName(QStringLiteral("LumoRuler1"));
    left_ = new LumoRuler(Qt::Vertical, this);
    left_->setObjectName(QStringLiteral("LumoRuler2"));
    auto* corner = new QWidget(this);
    corner->setFixedSize(LumoRuler::kThickness, LumoRuler::kThickness);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(corner, 0, 0);
    layout->addWidget(top_, 0, 1);
    layout->addWidget(left_, 1, 0);
    layout->addWidget(scroll_, 1, 1);

    connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &DepthComposerView::FollowScrolling);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DepthComposerView::FollowScrolling);
    frame_->installEventFilter(this);
    scroll_->viewport()->installEventFilter(this);
    LayOut(1, 1);
}

void DepthComposerView::LayOut(int width, int height)
{
    basis_->setFixedSize(width, height);
    canvas_->move(0, 0);
    frame_->setFixedSize(width + 2 * kMargin, height + 2 * kMargin);
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    FollowScrolling();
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
    return handles_[0]->isVisibleTo(frame_);
}

void DepthComposerView::SetMarkers(int x1, int y1, int x2, int y2)
{
    top_->SetMarkers(x1, x2);
    left_->SetMarkers(y1, y2);
}

void DepthComposerView::HideMarkers()
{
    top_->HideMarkers();
    left_->HideMarkers();
}

bool DepthComposerView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        FollowScrolling();
    return QWidget::eventFilter(watched, event);
}

void DepthComposerView::FollowScrolling()
{
    // The rulers count from the map's pixel 0 wherever scrolling and
    // centring put it.
    const QPoint origin = canvas_->mapTo(this, QPoint(0, 0));
    top_->SetStart(origin.x() - top_->x());
    left_->SetStart(origin.y() - left_->y());
}

} // namespace lumora
