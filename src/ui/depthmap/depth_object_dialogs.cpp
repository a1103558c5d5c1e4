/*
 * Owns one instance of each object parameter dialog and passes shared settings on to them. All
 * lists every dialog, including the manual dialog that the picture dialog holds, so help requests
 * and lookups by name reach it too. File dialogs and the failure message go only to the picture
 * and blend dialogs; the plug-in dialog gets the failure message and its folder.
 */
#include "ui/depthmap/depth_object_dialogs.h"

#include "ui/depthmap/ttool_bild.h"
#include "ui/depthmap/ttool_bild_a.h"
#include "ui/depthmap/ttool_blend.h"
#include "ui/depthmap/ttool_grkoel.h"
#include "ui/depthmap/ttool_grkore.h"
#include "ui/depthmap/ttool_grtrel.h"
#include "ui/depthmap/ttool_grtrre.h"
#include "ui/depthmap/ttool_plugin.h"
#include "ui/depthmap/ttool_radwelle.h"
#include "ui/depthmap/ttool_welle.h"

namespace lumora {

DepthObjectDialogs::DepthObjectDialogs()
    : grTrRe_(std::make_unique<TTool_GrTrRe>()), grTrEl_(std::make_unique<TTool_GrTrEl>()),
      grKoRe_(std::make_unique<TTool_GrKoRe>()), grKoEl_(std::make_unique<TTool_GrKoEl>()),
      welle_(std::make_unique<TTool_Welle>()), radWelle_(std::make_unique<TTool_RadWelle>()),
      bild_(std::make_unique<TTool_Bild>()), blend_(std::make_unique<TTool_Blend>()),
      plugIn_(std::make_unique<TTool_PlugIn>())
{
}

// Defined here, where the dialog types are complete, because the unique_ptr members must be able
// to delete them.
DepthObjectDialogs::~DepthObjectDialogs() = default;

std::vector<LumoDialog*> DepthObjectDialogs::All() const
{
    // Ten entries: the nine owned dialogs plus the picture dialog's manual dialog, which the
    // picture dialog holds and this class does not own.
    return {grTrRe_.get(),   grTrEl_.get(), grKoRe_.get(),          grKoEl_.get(), welle_.get(),
            radWelle_.get(), bild_.get(),   &bild_->ManualDialog(), blend_.get(),  plugIn_.get()};
}

void DepthObjectDialogs::SetHelpRequest(const std::function<void(const QString&)>& request) const
{
    for (LumoDialog* dialog : All())
        dialog->SetHelpRequest(request);
}

void DepthObjectDialogs::SetServices(const std::function<FileDialogs&()>& fileDialogs,
                                     const std::function<void(const QString&)>& tell) const
{
    bild_->SetServices(fileDialogs, tell);
    blend_->SetServices(fileDialogs, tell);
    // The plug-in dialog takes only the failure message, no file dialogs.
    plugIn_->SetTell(tell);
}

void DepthObjectDialogs::SetPlugInFolder(const QString& folder) const
{
    plugIn_->SetPlugInFolder(folder);
}

QWidget* DepthObjectDialogs::Named(const QString& name) const
{
    // The comparison ignores case, and the first match in All's order wins.
    for (LumoDialog* dialog : All())
        if (dialog->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return dialog;
    return nullptr;
}

} // namespace lumora
