// The depth-map window at the end of a drag: a 600 x 450 project of 50
// objects, one of them moved or resized through the editor's command (one
// undo step recorded), and the map recomposed over the affected bounds as
// the window does; beside it a full redraw for comparison.
#include "depthmap/depth_composition.h"
#include "depthmap/depth_edit_commands.h"
#include "depthmap/depth_editor_ui.h"
#include "depthmap/depth_objects.h"
#include "history/history_list_dm.h"
#include "rendering/lumo_pixelengine256.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lumora;

constexpr int kWidth = 600;
constexpr int kHeight = 450;
constexpr int kObjects = 50;

// Recomposes what the model says changed, as the window does.
class RecomposingEditor : public DepthEditorUi
{
public:
    RecomposingEditor(DepthObjects& objects, TPixelEngine256& map) : objects_(objects), map_(map) {}
    bool CreateViaForm(int32_t, const IntRect&, DepthObjects&) override { return false; }
    bool EditViaForm(Tool_dm&, DepthObjects&) override { return false; }
    void RepaintVorlage(const Box& area, bool incremental) override
    {
        Repaint_Vorlage(objects_, map_, area, incremental);
    }

private:
    DepthObjects& objects_;
    TPixelEngine256& map_;
};

// Rectangles, ellipses, lines and polygons scattered over the map with a
// fixed rule, so every run draws the same scene.
void FillScene(DepthObjects& objects)
{
    objects.VorlageWidth = kWidth;
    objects.VorlageHeight = kHeight;
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 97) % (kWidth - 130);
        const int y = (i * 61) % (kHeight - 110);
        const int w = 40 + (i * 37) % 90;
        const int h = 30 + (i * 23) % 80;
        objects.AddObject(x, y, x + w, y + h, 1 + i % 4);
        objects.At(objects.Count() - 1)->Depth = static_cast<uint8_t>(40 + (i * 41) % 200);
    }
}

struct Scene
{
    Scene() : map(kWidth, kHeight), editor(objects, map), history(objects)
    {
        objects.SetUi(&editor);
        FillScene(objects);
        Paint_Vorlage(objects, map);
        objects.DeselectAll();
        objects.SelectObject(kObjects / 2, false);
        objects.ShowSelection();
    }
    DepthObjects objects;
    TPixelEngine256 map;
    RecomposingEditor editor;
    HistoryList_dm history;
};

void MoveOneObject(benchmark::State& state)
{
    Scene scene;
    DepthEditCommands commands(scene.objects);
    const int32_t left = scene.objects.At(kObjects / 2)->Left;
    commands.MoveSelection(7, 7);
    if (scene.objects.At(kObjects / 2)->Left != left + 7)
        state.SkipWithError("the object did not move");
    int step = 1;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 7 : -7;
        commands.MoveSelection(d, d);
        benchmark::DoNotOptimize(scene.map.Row(0));
    }
}
BENCHMARK(MoveOneObject)->Unit(benchmark::kMillisecond);

void ResizeOneObjectByHandle(benchmark::State& state)
{
    Scene scene;
    DepthEditCommands commands(scene.objects);
    const Tool_dm* object = scene.objects.At(kObjects / 2);
    ObjectPanelValues panel;
    panel.X = object->Left;
    panel.Y = object->Top;
    panel.H = object->Height;
    const int width = object->Width;
    int step = 0;
    for (auto _ : state) {
        panel.W = (step++ % 2 == 0) ? width + 25 : width;
        commands.ResizeSelection(panel);
        benchmark::DoNotOptimize(scene.map.Row(0));
    }
}
BENCHMARK(ResizeOneObjectByHandle)->Unit(benchmark::kMillisecond);

void FullRedraw(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        Paint_Vorlage(scene.objects, scene.map);
        benchmark::DoNotOptimize(scene.map.Row(0));
    }
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
