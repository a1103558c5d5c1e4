#pragma once
// TAfBu_BorderImage: the dialog of the image border (kind 3): a picture ("Bild
// laden..." or "Bibliothek..." from the image-border library) laid over
// the stereogram, its pixels of the key colour (within "Toleranz:")
// transparent. A click into the picture preview picks the key colour; "..."
// chooses it. "OK" stays hidden until a picture is loaded.

#include "ui/afterburner/afbu_dialog.h"

class QLabel;
class QPushButton;
class TPixelEngine;

namespace lumora {

class TAfBu_BorderImage : public AfBuDialog
{
public:
    static constexpr char kHelpPage[] = "ab_tool_borderimage.l2h";

    explicit TAfBu_BorderImage(QWidget* parent = nullptr);

protected:
    std::unique_ptr<Tool_ab> NewObject() const override;
    void LoadControls() override;
    bool Complete() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void LoadPictureFile();
    void TakeFromLibrary();
    QLabel* PicturePreview() const { return picturePreview_; }

private:
    void UsePicture(const TPixelEngine& picture);
    void ShowPicturePreview();
    QString NoPictureText() const;

    QPushButton* load_ = nullptr;
    QPushButton* library_ = nullptr;
    QLabel* picturePreview_ = nullptr;
    ColourControls* key_ = nullptr;
    SliderRow tolerance_;
    QRect pictureRect_;
};

} // namespace lumora
