/*
 * Keeps the afterburner objects, the selected index (-1 for none), the clean stereogram and the
 * composed picture. Repaint_Stereo copies the clean stereogram and applies the objects in list
 * order, index 0 first. The display shows the list reversed, so the last index is display row 0,
 * the top. Edits that change pixels repaint with the caller's context. List and selection changes
 * go to the optional ui_ through NotifyListChanged and NotifySelected.
 */
#include "afterburner/afterburner_state.h"

#include "afterburner/afterburner_kind_registry.h"
#include "afterburner/afterburner_ui.h"
#include "common/lumora_error.h"
#include "rendering/lumo_pixelengine.h"
#include "stream/project_stream_reader.h"
#include "stream/project_stream_writer.h"

#include <string>

namespace lumora {

AfterburnerState::AfterburnerState() = default;
AfterburnerState::~AfterburnerState() = default;

Tool_ab* AfterburnerState::At(int32_t index)
{
    // An index out of range gives null instead of failing.
    return IsValidIndex(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

const Tool_ab* AfterburnerState::At(int32_t index) const
{
    return IsValidIndex(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

bool AfterburnerState::ContainsKind(int32_t kind) const
{
    for (const auto& object : items_)
        if (object->Kind == kind)
            return true;
    return false;
}

bool AfterburnerState::Select(int32_t index)
{
    // -1 clears the selection; any other invalid index is refused and the selection is left as it
    // was.
    if (index != -1 && !IsValidIndex(index))
        return false;
    SetSelected(index);
    return true;
}

void AfterburnerState::SetSelected(int32_t index)
{
    // Nothing is reported when the index is unchanged.
    if (selected_ == index)
        return;
    selected_ = index;
    NotifySelected();
}

QString AfterburnerState::Get_AfBuBezeichnung(int32_t kind) const
{
    // Without a ui, the kind's name key serves as the name.
    return ui_ ? ui_->DefaultAfterburnerName(kind) : AfterburnerNameKey(kind);
}

std::vector<AfterburnerState::DisplayEntry> AfterburnerState::DisplayEntries() const
{
    std::vector<DisplayEntry> entries;
    entries.reserve(items_.size());
    // Entries run from the last object to the first, matching display rows. The kind is shifted
    // down by one, so kind 1 gives 0.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        entries.push_back({(*it)->Name, (*it)->Kind - 1});
    return entries;
}

int32_t AfterburnerState::IndexOfDisplayRow(int32_t row) const
{
    // Example with 3 objects: row 0 gives index 2, row 2 gives index 0, and row 3 gives -1.
    const int32_t index = Count() - 1 - row;
    return IsValidIndex(index) && row >= 0 ? index : -1;
}

int32_t AfterburnerState::DisplayRowOfIndex(int32_t index) const
{
    return IsValidIndex(index) ? Count() - 1 - index : -1;
}

void AfterburnerState::Update_AfBuHierarchieAnzeige()
{
    NotifyListChanged();
}

bool AfterburnerState::AfBu_Add(const Tool_ab& values, const AfterburnerContext& context)
{
    // Unknown kinds and incomplete values are refused. An added object gets its kind's default
    // name and becomes the selection at the end of the list, which is the top row.
    if (!IsAfterburnerKind(values.Kind) || !values.IsComplete())
        return false;
    auto object = values.Clone();
    object->Name = Get_AfBuBezeichnung(object->Kind);
    items_.push_back(std::move(object));
    SetSelected(Count() - 1);
    NotifyListChanged();
    Repaint_Stereo(context);
    return true;
}

bool AfterburnerState::EditObject(int32_t index, const Tool_ab& values,
                                  const AfterburnerContext& context)
{
    Tool_ab* object = At(index);
    // The kind must stay the same. The edited object keeps the old name, and the selection is
    // unchanged.
    if (!object || object->Kind != values.Kind || !values.IsComplete())
        return false;
    auto edited = values.Clone();
    edited->Name = object->Name;
    items_[static_cast<size_t>(index)] = std::move(edited);
    Repaint_Stereo(context);
    return true;
}

bool AfterburnerState::Rename(int32_t index, const QString& name)
{
    Tool_ab* object = At(index);
    if (!object)
        return false;
    // A new name changes no pixel, so there is no repaint.
    object->Name = name;
    NotifyListChanged();
    return true;
}

bool AfterburnerState::Move_AfBuObj(int32_t current, int32_t newIndex)
{
    if (!IsValidIndex(current) || !IsValidIndex(newIndex))
        return false;
    // newIndex counts positions after the removal: moving 0 to 2 in [A,B,C] gives [B,C,A].
    if (current != newIndex) {
        auto object = std::move(items_[static_cast<size_t>(current)]);
        items_.erase(items_.begin() + current);
        items_.insert(items_.begin() + newIndex, std::move(object));
    }
    // The selection follows the moved object. Both notifications are sent even when nothing moved.
    selected_ = newIndex;
    NotifyListChanged();
    NotifySelected();
    return true;
}

bool AfterburnerState::MoveSelectedToTop()
{
    // "Top" is the last index; an object already there returns false without notifying.
    return selected_ >= 0 && selected_ < Count() - 1 && Move_AfBuObj(selected_, Count() - 1);
}

bool AfterburnerState::MoveSelectedToBottom()
{
    // "Bottom" is index 0, the last display row.
    return selected_ > 0 && Move_AfBuObj(selected_, 0);
}

bool AfterburnerState::MoveSelectedUp()
{
    // "Up" means one index higher, which is one display row higher.
    return selected_ >= 0 && selected_ < Count() - 1 && Move_AfBuObj(selected_, selected_ + 1);
}

bool AfterburnerState::MoveSelectedDown()
{
    return selected_ > 0 && Move_AfBuObj(selected_, selected_ - 1);
}

void AfterburnerState::SelectNext()
{
    if (IsEmpty())
        return;
    // Moves one display row down (one index lower), wrapping from index 0, or from no selection,
    // to the last index.
    SetSelected(selected_ <= 0 ? Count() - 1 : selected_ - 1);
}

void AfterburnerState::SelectPrevious()
{
    if (IsEmpty())
        return;
    // Moves one display row up, wrapping from the last index to 0; with no selection this gives
    // index 0.
    SetSelected(selected_ >= Count() - 1 ? 0 : selected_ + 1);
}

void AfterburnerState::SelectFirst()
{
    if (!IsEmpty())
        SetSelected(Count() - 1);
}

void AfterburnerState::SelectLast()
{
    if (!IsEmpty())
        SetSelected(0);
}

std::unique_ptr<Tool_ab> AfterburnerState::CopySelected() const
{
    const Tool_ab* object = SelectedObject();
    return object ? object->Clone() : nullptr;
}

void AfterburnerState::Paste(const Tool_ab& object, const AfterburnerContext& context)
{
    // The object is taken as it is, name included, and becomes the selection at the top.
    items_.push_back(object.Clone());
    SetSelected(Count() - 1);
    NotifyListChanged();
    Repaint_Stereo(context);
}

bool AfterburnerState::DeleteSelected(const AfterburnerContext& context)
{
    if (!IsValidIndex(selected_))
        return false;
    items_.erase(items_.begin() + selected_);
    // Reported even when the index stays 0: it names another object now.
    selected_ = IsEmpty() ? -1 : 0;
    NotifySelected();
    NotifyListChanged();
    Repaint_Stereo(context);
    return true;
}

void AfterburnerState::Append(std::unique_ptr<Tool_ab> object)
{
    // Adds without selecting, notifying or repainting; null is ignored.
    if (object)
        items_.push_back(std::move(object));
}

bool AfterburnerState::HasStereogram() const
{
    // A buffer of width 0 counts as no stereogram.
    return clean_ && clean_->Width() > 0;
}

void AfterburnerState::ReleaseStereogram()
{
    clean_.reset();
    picture_.reset();
}

std::unique_ptr<TPixelEngine> AfterburnerState::ReleaseStereogramForReuse()
{
    // The composed picture stays, but HasStereogram is false afterwards, so Repaint_Stereo does
    // nothing until a new stereogram is set.
    return std::move(clean_);
}

void AfterburnerState::SetCleanStereogram(std::unique_ptr<TPixelEngine> stereogram)
{
    clean_.reset();
    // A null or empty stereogram drops both buffers.
    if (!stereogram || stereogram->Width() == 0) {
        picture_.reset();
        return;
    }
    // Every pixel of the picture is composed anew: a buffer of the right
    // size is as good as a new one. Without objects none is needed.
    if (items_.empty()) {
        picture_.reset();
    } else if (!picture_ || picture_->Width() != stereogram->Width() ||
               picture_->Height() != stereogram->Height()) {
        // The old buffer is freed before the new one is allocated, so both are never held at once.
        picture_.reset();
        picture_ = TPixelEngine::ForOverwrite(stereogram->Width(), stereogram->Height());
    }
    clean_ = std::move(stereogram);
}

void AfterburnerState::OpenStereogram(std::unique_ptr<TPixelEngine> picture,
                                      const AfterburnerContext& context)
{
    SetCleanStereogram(std::move(picture));
    Repaint_Stereo(context);
}

void AfterburnerState::Repaint_Stereo(const AfterburnerContext& context)
{
    if (!HasStereogram())
        return;
    if (items_.empty()) {
        picture_.reset(); // the picture is the clean stereogram
    } else {
        if (!picture_ || picture_->Width() != clean_->Width() ||
            picture_->Height() != clean_->Height())
            picture_ = TPixelEngine::ForOverwrite(clean_->Width(), clean_->Height());
        picture_->ResetClip();
        clean_->DrawTo(*picture_, 0, 0);
        // Each object draws onto the result of the ones before it, so list order decides which
        // object ends up on top.
        for (const auto& object : items_)
            object->Apply(*picture_, context);
    }
    // Reported also when there are no objects and the clean stereogram is the picture.
    if (ui_)
        ui_->PictureComposed();
}

void AfterburnerState::Reset()
{
    // Objects are destroyed from the last to the first. The selection is reported even when it was
    // already -1.
    while (!items_.empty())
        items_.pop_back();
    selected_ = -1;
    NotifySelected();
    ReleaseStereogram();
    NotifyListChanged();
}

void AfterburnerState::SaveToStream(ProjectStreamWriter& stream, int32_t imageQuality,
                                    const std::function<void()>& step) const
{
    // The layout is the count, then each object's kind followed by its own data. step runs once
    // after the count and once per object, so count + 1 calls, matching LoadFromStream.
    stream.WriteInt32(Count());
    if (step)
        step();
    for (const auto& object : items_) {
        stream.WriteInt32(object->Kind);
        object->SaveToStream(stream, imageQuality);
        if (step)
            step();
    }
}

void AfterburnerState::LoadFromStream(ProjectStreamReader& stream,
                                      const std::function<void()>& step)
{
    const int32_t count = stream.ReadInt32();
    if (count < 0)
        throw LumoraError("The data is damaged: the afterburner section counts " +
                          std::to_string(count) + " objects.");
    // Read everything first, so that damaged data leaves the list as it was.
    if (step)
        step();
    std::vector<std::unique_ptr<Tool_ab>> read;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = stream.ReadInt32();
        // An exception from any object propagates before AppendLoaded, so items_ keeps its earlier
        // contents.
        read.push_back(ReadAfterburnerObject(kind, stream));
        if (step)
            step();
    }
    // Loaded objects are added after the existing ones, not in their place.
    AppendLoaded(std::move(read));
}

std::vector<std::unique_ptr<Tool_ab>> AfterburnerState::TakeAll()
{
    std::vector<std::unique_ptr<Tool_ab>> taken = std::move(items_);
    // A moved-from vector is only valid, not guaranteed empty, so clear makes the list certainly
    // empty.
    items_.clear();
    SetSelected(-1);
    NotifyListChanged();
    return taken;
}

void AfterburnerState::AppendLoaded(std::vector<std::unique_ptr<Tool_ab>> objects)
{
    // An empty load changes neither the list nor the selection. Otherwise the last loaded object
    // is selected, with no repaint.
    if (objects.empty())
        return;
    for (auto& object : objects)
        items_.push_back(std::move(object));
    SetSelected(Count() - 1);
    NotifyListChanged();
}

void AfterburnerState::NotifyListChanged()
{
    // Without a ui, changes go unreported.
    if (ui_)
        ui_->ObjectListChanged();
}

void AfterburnerState::NotifySelected()
{
    if (ui_)
        ui_->SelectionChanged(selected_);
}

} // namespace lumora
