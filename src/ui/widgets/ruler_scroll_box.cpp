/*
 * Lays out a scroll area and two rulers in a grid and keeps each ruler's start on a chosen origin
 * point of the content. FollowScrolling maps that point into this widget and converts it into each
 * ruler's own pixels. It runs when a scroll bar moves, when the viewport or content is moved or
 * resized, and after SetContent and ScrollToTopLeft. Until SetContent names an origin, it does
 * nothing.
 */
#include "ui/widgets/ruler_scroll_box.h"

#include "ui/widgets/lumo_ruler.h"

#include <QEvent>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace lumora {

RulerScrollBox::RulerScrollBox(QWidget* parent) : QWidget(parent)
{
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("LumoScrollBox1"));
    scroll_->setAlignment(Qt::AlignCenter);
    // The content keeps its own size, so it scrolls when larger than the viewport and is centred
    // when smaller.
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Mid);

    top_ = new LumoRuler(Qt::Horizontal, this);
    top_->setObjectName(QStringLiteral("LumoRuler1"));
    left_ = new LumoRuler(Qt::Vertical, this);
    left_->setObjectName(QStringLiteral("LumoRuler2"));
    // The corner fills the square where the two rulers meet, so both rulers start level with the
    // scroll area.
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
            &RulerScrollBox::FollowScrolling);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &RulerScrollBox::FollowScrolling);
    // Resizing the viewport moves centred content without touching a scroll bar, so this filter
    // keeps the rulers in step in that case.
    scroll_->viewport()->installEventFilter(this);
}

void RulerScrollBox::SetContent(QWidget* content, QWidget* origin, QPoint at)
{
    scroll_->setWidget(content);
    content->installEventFilter(this);
    origin_ = origin;
    at_ = at;
    FollowScrolling();
}

void RulerScrollBox::ScrollToTopLeft()
{
    scroll_->horizontalScrollBar()->setValue(0);
    scroll_->verticalScrollBar()->setValue(0);
    // When both bars already stand at 0, no valueChanged fires, so the rulers are brought up to
    // date here.
    FollowScrolling();
}

bool RulerScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        FollowScrolling();
    // Events are passed on and never consumed here.
    return QWidget::eventFilter(watched, event);
}

void RulerScrollBox::FollowScrolling()
{
    if (!origin_)
        return;
    // mapTo requires this widget to be an ancestor of origin_, which holds for content placed
    // inside the scroll area.
    const QPoint origin = origin_->mapTo(this, at_);
    // Subtracting the ruler's own position gives ruler pixels: an origin at x 125 with the top
    // ruler at x 23 gives start 102.
    top_->SetStart(origin.x() - top_->x());
    left_->SetStart(origin.y() - left_->y());
}

} // namespace lumora
