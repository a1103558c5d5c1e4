// Times what the afterburner window does on every edit of one object:
// moving it one step in the list, or taking a dialog's values into it,
// each followed by the composition of the whole picture (Repaint_Stereo).
// The stereogram is 4000 x 3000 with five objects: a simple border, a
// frame border, a text, the spots and a depth-map overlay of the example
// scene. The composition alone is timed beside them.

#include "afterburner/tool_ab_border_frame.h"
#include "afterburner/tool_ab_border_simple.h"
#include "afterburner/tool_ab_depthmap.h"
#include "afterburner/tool_ab_spot.h"
#include "afterburner/tool_ab_text.h"
#include "depthmap/example_depth_scene.h"
#include "project/project.h"
#include "rendering/lumo_pixelengine.h"
#include "rendering/lumo_pixelengine256.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace lumora;

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

std::unique_ptr<Project> MakeProject()
{
    auto project = std::make_unique<Project>();
    BuildExampleDepthScene(project->Depth);
    auto stereogram = std::make_unique<TPixelEngine>(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 7)
            stereogram->SetPixel(x, y, static_cast<Colour>((x * 31 + y * 17) & 0xFFFFFF));
    project->Afterburner.SetCleanStereogram(std::move(stereogram));

    Tool_ab_border_simple border;
    border.BorderSize = 40;
    project->AfBu_Add(border);
    Tool_ab_border_frame frame;
    TPixelEngine256 mask(400, 300);
    mask.Fill(0);
    mask.FillRect(20, 20, 380, 280, 255);
    frame.SetMask(mask);
    project->AfBu_Add(frame);
    Tool_ab_text text;
    text.FontSize = 48;
    text.BackOn = 1;
    project->AfBu_Add(text);
    Tool_ab_spot spot;
    project->AfBu_Add(spot);
    Tool_ab_depthmap overlay = Tool_ab_depthmap::ForNewObject(600, 450);
    overlay.SetOverlayWidth(600, 600, 450);
    overlay.Anchor = 6;
    project->AfBu_Add(overlay);
    return project;
}

void BM_ComposeFiveObjects(benchmark::State& state)
{
    auto project = MakeProject();
    for (auto _ : state)
        project->Repaint_Stereo();
}

// "Eins nach oben" and "Eins nach unten" in turn on the text.
void BM_MoveOneObject(benchmark::State& state)
{
    auto project = MakeProject();
    project->Afterburner.Select(2);
    bool up = true;
    for (auto _ : state) {
        const bool moved =
            up ? project->MoveAfterburnerObjectUp() : project->MoveAfterburnerObjectDown();
        benchmark::DoNotOptimize(moved);
        up = !up;
    }
}

// "OK" of the text dialog: the text takes new values and the picture is
// composed anew.
void BM_EditOneObject(benchmark::State& state)
{
    auto project = MakeProject();
    Tool_ab_text values;
    values.FontSize = 48;
    int round = 0;
    for (auto _ : state) {
        values.MarginH = (round++ % 2) * 10;
        benchmark::DoNotOptimize(project->EditAfterburnerObject(2, values));
    }
}

BENCHMARK(BM_ComposeFiveObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveOneObject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneObject)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the text's font needs it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
