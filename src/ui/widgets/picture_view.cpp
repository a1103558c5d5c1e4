/*
 * Puts a framed picture into the scroll box that RulerScrollBox provides. A private canvas widget
 * paints a dark grey ground with the picture inset by kFrame pixels, and its fixed size makes the
 * scroll area scroll or centre it. PictureView hands the canvas over as both the content and the
 * ruler origin, so the rulers count 0 at the picture's first pixel rather than at the frame.
 */
#include "ui/widgets/picture_view.h"

#include <QPainter>
#include <QScrollArea>

namespace lumora {

namespace {

constexpr int kFrame = 2;

} // namespace

// The picture with its frame; the picture sits kFrame pixels inside.
class PictureCanvas : public QWidget
{
public:
    explicit PictureCanvas(QWidget* parent) : QWidget(parent) { setObjectName("DMC_Background"); }

    void SetPicture(const QImage& picture)
    {
        picture_ = picture;
        const QSize size = picture_.isNull() ? QSize(0, 0) : picture_.size();
        // A null picture leaves a 4 x 4 canvas that is all frame; a 120 x 90 picture gives a 124 x
        // 94 canvas.
        setFixedSize(size + QSize(2 * kFrame, 2 * kFrame));
        update();
    }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole widget is filled first, so the ring of kFrame pixels left around the picture
        // shows as the frame.
        painter.fillRect(rect(), Qt::darkGray);
        if (!picture_.isNull())
            painter.drawImage(kFrame, kFrame, picture_);
    }

private:
    QImage picture_;
};

PictureView::PictureView(QWidget* parent) : RulerScrollBox(parent)
{
    canvas_ = new PictureCanvas(ScrollArea());
    // The canvas gets its empty size before it is handed to the scroll area.
    canvas_->SetPicture(QImage());
    SetContent(canvas_, canvas_, QPoint(kFrame, kFrame));
}

void PictureView::SetPicture(const QImage& picture)
{
    canvas_->SetPicture(picture);
    // The scroll position is reset only after the canvas has taken its new size.
    ScrollToTopLeft();
}

const QImage& PictureView::Picture() const
{
    return canvas_->Picture();
}

void PictureView::SetAlignment(Qt::Alignment alignment)
{
    ScrollArea()->setAlignment(alignment);
}

void PictureView::SetPictureCursor(const QCursor& cursor)
{
    canvas_->setCursor(cursor);
}

QCursor PictureView::PictureCursor() const
{
    return canvas_->cursor();
}

QPoint PictureView::PictureOrigin() const
{
    // pos() is the canvas position within its parent and turns negative as the view scrolls; with
    // the canvas at (100, 50) the result is (102, 52).
    return canvas_->pos() + QPoint(kFrame, kFrame);
}

} // namespace lumora
