// Hostile input, timed: projects of 200,000 objects or a group of 200,000
// members loaded from their bytes, a 3D Studio file with a keyframe track
// of 2^20 keys, and a plug-in that fills its area for ever until its
// guard stops it.
#include "common/lumora_error.h"
#include "depthmap/tool_dm_group.h"
#include "depthmap/tool_dm_rectangle.h"
#include "models/model_readers.h"
#include "plugins/plugin_interpreter.h"
#include "project/project.h"
#include "project/project_file.h"
#include "rendering/lumo_pixelengine256.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

// The quality WriteProjectBytes is given, the same value lumora-render uses for a saved project's
// pictures.
constexpr int32_t kQuality = 80;

// Built once, before timing: rectangle i sits at (i % 500, i % 300) with size 20 x 10, so i = 700
// lands at (200, 100). Grouped, each rectangle names the group as its parent and its id is
// appended as text to the member list.
std::vector<uint8_t> ProjectBytes(int objects, bool grouped)
{
    lumora::Project project;
    lumora::DepthObjects& d = project.Depth;
    // The group draws its id first whether or not it is kept, so the rectangles' ids follow it in
    // both cases.
    auto group = std::make_unique<lumora::Tool_dm_Group>(d.NewObjectId());
    for (int i = 0; i < objects; ++i) {
        auto rectangle =
            std::make_unique<lumora::Tool_dm_Rectangle>(d.NewObjectId(), i % 500, i % 300, 20, 10);
        if (grouped) {
            rectangle->ParentId = group->Id;
            group->Members.append(QString::number(rectangle->Id));
        }
        d.Append(std::move(rectangle));
    }
    // Appended last, after all its members.
    if (grouped)
        d.Append(std::move(group));
    return lumora::WriteProjectBytes(project, kQuality);
}

// Each iteration reads the same bytes and adopts them into a fresh project, so parsing, adoption
// and the project's destruction at the end of the loop body are all timed.
void LoadProject(benchmark::State& state, bool grouped)
{
    const std::vector<uint8_t> data = ProjectBytes(int(state.range(0)), grouped);
    for (auto _ : state) {
        lumora::Project current;
        lumora::ReadProjectResult read = lumora::ReadProjectBytes(
            std::span<const uint8_t>(data.data(), data.size()), "bench.l2p", 600, 450);
        lumora::AdoptLoadedProject(current, *read.Loaded, "bench.l2p");
        benchmark::DoNotOptimize(current.Depth.Count());
    }
    state.counters["file_bytes"] = double(data.size());
}

void BM_LoadManyRectangles(benchmark::State& state)
{
    LoadProject(state, false);
}
BENCHMARK(BM_LoadManyRectangles)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_LoadOneLargeGroup(benchmark::State& state)
{
    LoadProject(state, true);
}
BENCHMARK(BM_LoadOneLargeGroup)->Arg(200000)->Unit(benchmark::kMillisecond);

// A chunk is its two-byte id and four-byte length, low byte first, then the body; the length
// counts the six header bytes, so a 14-byte body gives 20.
std::string Chunk(uint16_t id, const std::string& body)
{
    std::string c{char(id & 0xff), char(id >> 8)};
    const auto length = uint32_t(body.size() + 6);
    for (int i = 0; i < 4; ++i)
        c += char((length >> (8 * i)) & 0xff);
    return c + body;
}

std::string Word(uint16_t v)
{
    return std::string{char(v & 0xff), char(v >> 8)};
}

// Low word first: 0x00100000 gives Word(0) then Word(0x0010).
std::string Dword(uint32_t v)
{
    return Word(uint16_t(v & 0xffff)) + Word(uint16_t(v >> 16));
}

// One triangle and one node whose position track has 2^20 keys.
std::string LongTrackFile()
{
    // Three points of 12 bytes follow the count; one byte of the second point is set so it differs
    // from the other two.
    std::string points = Word(3) + std::string(36, '\0');
    points[2 + 12] = '\x01';
    const std::string faces = Word(1) + Word(0) + Word(1) + Word(2) + Word(0);
    const std::string object =
        Chunk(0x4000, std::string("A") + '\0' +
                          Chunk(0x4100, Chunk(0x4110, points) + Chunk(0x4120, faces)));
    constexpr uint32_t kKeys = 1u << 20;
    // A word, eight zero bytes and the key count head the track; each key is 18 bytes (frame
    // number counting down from 2^20 to 1, a word, 12 zero bytes), so the keys alone take
    // 18,874,368 bytes.
    std::string track = Word(0) + std::string(8, '\0') + Dword(kKeys);
    for (uint32_t k = 0; k < kKeys; ++k)
        track += Dword(kKeys - k) + Word(0) + std::string(12, '\0');
    const std::string header = std::string("A") + '\0' + Word(0) + Word(0) + Word(0xFFFF);
    const std::string node =
        Chunk(0xB002, Chunk(0xB030, Word(0)) + Chunk(0xB010, header) + Chunk(0xB020, track));
    return Chunk(0x4D4D, Chunk(0x3D3D, object) + Chunk(0xB000, node));
}

void BM_Parse3DSLongTrack(benchmark::State& state)
{
    const std::string file = LongTrackFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(lumora::Parse3DS(file).Parts.size());
    state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_Parse3DSLongTrack)->Unit(benchmark::kMillisecond);

// The drawing loop that never ends, at 600 x 450 and at 3000 x 3000.
void BM_PlugInFillLoopUntilStopped(benchmark::State& state)
{
    const int side = int(state.range(0));
    lumora::TPixelEngine256 buffer(side, side);
    // Each pass fills the whole buffer with 200; the run lasts until the interpreter's guard stops
    // it.
    const QStringList script = {"REPEAT", "RECTANGLE(0,0,XMAX,YMAX,200)", "UNTIL(#01,<,0)"};
    for (auto _ : state) {
        lumora::PlugInInterpreter interpreter;
        // A fresh interpreter each iteration; a stop that comes as LumoraError is swallowed so the
        // iteration still counts.
        try {
            interpreter.RunPlugInScript(0, 0, side, side, 0, buffer, script, false);
        } catch (const lumora::LumoraError&) {
        }
        benchmark::DoNotOptimize(interpreter.DrawnPixels());
    }
}
BENCHMARK(BM_PlugInFillLoopUntilStopped)->Arg(600)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
