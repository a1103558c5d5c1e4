#pragma once
// TTile_Bild: the dialog of the image tile (kind 3). "Bild laden..." (or a
// double click on the preview) reads a picture file, "Bibliothek..." takes
// one from the tile library; until a picture is present the preview says
// so and "OK" and "Proportionen beibehalten" are hidden. While the
// proportions are kept the band height follows the tile width and the size
// fields are hidden; otherwise "Höhe:" is the band height.

#include "ui/tilemap/tile_dialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;

namespace lumora {

class LanguageTexts;
class TPixelEngine;
class Tile_tm_Image;

class TTile_Bild : public TileDialog
{
public:
    static constexpr char kHelpPage[] = "tm_tool_image.l2h";

    explicit TTile_Bild(TileRandomSource& random, QWidget* parent = nullptr);
    ~TTile_Bild() override;

    // The picture file to read (empty: cancelled).
    void SetChooseFile(std::function<QString(QWidget*)> choose) { chooseFile_ = std::move(choose); }
    // The tile library: answers whether a picture was taken into picture.
    void SetChooseFromLibrary(std::function<bool(std::unique_ptr<TPixelEngine>&)> choose)
    {
        chooseFromLibrary_ = std::move(choose);
    }
    // Tells the user about a picture that cannot be used.
    void SetTell(std::function<void(const QString&)> tell) { tell_ = std::move(tell); }
    // The language texts (KeinBild); without them the German default.
    void SetTexts(const LanguageTexts* texts) { texts_ = texts; }

    // For a new object: no picture, proportions kept; "OK" answers the
    // object with the dialog's picture and band height, cancel nothing.
    std::unique_ptr<Tile_tm_Image> ExecuteNew(int32_t tileWidth);
    // On an object: its picture and flag; "OK" replaces them and sets the
    // band height, and answers true.
    bool Execute(Tile_tm_Image& object, int32_t tileWidth);

    bool HasPicture() const;
    // "Bild laden..." and "Bibliothek...".
    void LoadPictureFile();
    void TakeFromLibrary();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UsePicture(std::unique_ptr<TPixelEngine> picture);
    void ShowPictureState();
    void ShowPicturePreview();
    QString NoPictureText() const;

    QPushButton* load_ = nullptr;
    QPushButton* library_ = nullptr;
    QCheckBox* keepProportions_ = nullptr;
    QLabel* notYet_ = nullptr;
    std::unique_ptr<Tile_tm_Image> working_;
    int32_t tileWidth_ = 0;
    std::function<QString(QWidget*)> chooseFile_;
    std::function<bool(std::unique_ptr<TPixelEngine>&)> chooseFromLibrary_;
    std::function<void(const QString&)> tell_;
    const LanguageTexts* texts_ = nullptr;
};

} // namespace lumora
