#pragma once
// TTool_Bild: the picture dialog of the image object (kind 12). "Bild
// laden..." reads a picture file as grey, "Bild:" shows it through the tone
// map (Ctrl-drag marks the crop, a press reads the grey under the pointer),
// "Filter:" draws the tone map as a curve, "Vorgaben:" sets one of six
// tone maps, "..." sets one entry by hand (TTool_Bild_a), and "Bild
// speichern" writes the picture as shown to a file. The dialog records no
// undo step (the command that opens it does).

#include "common/numeric.h"
#include "depthmap/image_crop.h"
#include "depthmap/tone_map.h"
#include "ui/widgets/lumo_dialog.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace lumora {

class FileDialogs;
class PictureCropBox;
class TPixelEngine256;
class TTool_Bild_a;
class Tool_dm_Image;
class ToneCurveBox;

class TTool_Bild : public LumoDialog
{
public:
    static constexpr char kHelpPage[] = "dm_tool_image.l2h";

    explicit TTool_Bild(QWidget* parent = nullptr);
    ~TTool_Bild() override;

    // The file dialogs to ask (looked up on each use) and where failures
    // are told.
    void SetServices(std::function<FileDialogs&()> fileDialogs,
                     std::function<void(const QString&)> tell);

    // For a new object in rect: no picture, the identity tone map and no
    // crop; "OK" (possible once a picture is loaded) answers the object
    // with its picture built (Id 0 and no name yet), cancel nothing.
    std::unique_ptr<Tool_dm_Image> ExecuteNew(const IntRect& rect);
    // On an object: its picture, tone map and crop; "OK" writes them back
    // (the picture is rebuilt by the edit that follows) and answers true.
    bool Execute(Tool_dm_Image& object);

    TTool_Bild_a& ManualDialog() const { return *manual_; }

private:
    bool Run();
    void LoadPictureClicked();
    void SavePictureClicked();
    void ManualClicked();
    void ApplyPreset(int preset);
    void ShowPicture();
    QImage MappedPicture() const;

    PictureCropBox* picture_ = nullptr;
    ToneCurveBox* curve_ = nullptr;
    QLineEdit* grey_ = nullptr;
    std::unique_ptr<TTool_Bild_a> manual_;
    std::unique_ptr<TPixelEngine256> source_;
    int lastGrey_ = 0;
    std::function<FileDialogs&()> fileDialogs_;
    std::function<void(const QString&)> tell_;
};

} // namespace lumora
