#pragma once
// GradientStrip: the vertical strip of the "Gradient Designer": the
// gradient of the tile being edited, with one marker per stop and the
// selected marker filled. A left click selects or inserts a stop, dragging
// moves the selected one, Delete removes it; the designer decides what
// each of them does and the strip reports that something was done.

#include <QWidget>
#include <functional>

class QPainter;

namespace lumora {

class GradientDesigner;
class Tile_tm_RandomDotGradient;

class GradientStrip : public QWidget
{
public:
    static constexpr int kWidth = 44;
    static constexpr int kHeight = 208;

    explicit GradientStrip(QWidget* parent = nullptr);

    // The designer and the tile it edits; nullptr shows an empty strip.
    void SetDesigner(GradientDesigner* designer, const Tile_tm_RandomDotGradient* tile);
    // Called after each click, drag step or Delete that reached the
    // designer.
    void SetOnEdited(std::function<void()> onEdited) { onEdited_ = std::move(onEdited); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PaintGradient(QPainter& painter) const;
    void PaintMarkers(QPainter& painter) const;
    void Edited();

    GradientDesigner* designer_ = nullptr;
    const Tile_tm_RandomDotGradient* tile_ = nullptr;
    std::function<void()> onEdited_;
};

} // namespace lumora
