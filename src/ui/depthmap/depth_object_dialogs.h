#pragma once
// DepthObjectDialogs: the parameter dialogs of the gradient, wave, picture,
// blend and plug-in objects, created once at start-up and kept for the
// whole run. The program context hands them their help request and finds
// them by name for the language files.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace lumora {

class FileDialogs;
class LumoDialog;
class TTool_Bild;
class TTool_Blend;
class TTool_PlugIn;
class TTool_GrKoEl;
class TTool_GrKoRe;
class TTool_GrTrEl;
class TTool_GrTrRe;
class TTool_RadWelle;
class TTool_Welle;

class DepthObjectDialogs
{
public:
    DepthObjectDialogs();
    ~DepthObjectDialogs();
    DepthObjectDialogs(const DepthObjectDialogs&) = delete;
    DepthObjectDialogs& operator=(const DepthObjectDialogs&) = delete;

    TTool_GrTrRe& GrTrRe() const { return *grTrRe_; }
    TTool_GrTrEl& GrTrEl() const { return *grTrEl_; }
    TTool_GrKoRe& GrKoRe() const { return *grKoRe_; }
    TTool_GrKoEl& GrKoEl() const { return *grKoEl_; }
    TTool_Welle& Welle() const { return *welle_; }
    TTool_RadWelle& RadWelle() const { return *radWelle_; }
    TTool_Bild& Bild() const { return *bild_; }
    TTool_Blend& Blend() const { return *blend_; }
    TTool_PlugIn& PlugIn() const { return *plugIn_; }

    std::vector<LumoDialog*> All() const;
    void SetHelpRequest(const std::function<void(const QString&)>& request) const;
    // The file dialogs the picture dialogs ask and where they tell failures.
    void SetServices(const std::function<FileDialogs&()>& fileDialogs,
                     const std::function<void(const QString&)>& tell) const;
    // The folder whose plug-ins the plug-in dialog lists.
    void SetPlugInFolder(const QString& folder) const;
    // The dialog whose object name is name (any case), or nullptr.
    QWidget* Named(const QString& name) const;

private:
    std::unique_ptr<TTool_GrTrRe> grTrRe_;
    std::unique_ptr<TTool_GrTrEl> grTrEl_;
    std::unique_ptr<TTool_GrKoRe> grKoRe_;
    std::unique_ptr<TTool_GrKoEl> grKoEl_;
    std::unique_ptr<TTool_Welle> welle_;
    std::unique_ptr<TTool_RadWelle> radWelle_;
    std::unique_ptr<TTool_Bild> bild_;
    std::unique_ptr<TTool_Blend> blend_;
    std::unique_ptr<TTool_PlugIn> plugIn_;
};

} // namespace lumora
