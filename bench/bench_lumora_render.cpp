// Times the whole lumora-render process, as a user waits for it: start-up,
// reading the depth and tile pictures, the render and writing the file.
// Each case runs the program five times and reports the median wall time
// ("wall_ms"), the median processor time of user and system together
// ("cpu_ms"), the largest peak resident memory ("peak_MB") and the
// machine's load average of the last minute when the case ended ("load1"):
// wall times on a busy machine say little, processor time a little more.
//
//   bench_lumora_render [--benchmark_filter=...]
//
// The program timed is the one built beside this benchmark; the variable
// LUMORA_RENDER names another.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 5;

// A hemisphere and a raised plate over the far plane, brighter is nearer.
QImage DepthPicture(int w, int h)
{
    QImage depth(w, h, QImage::Format_Grayscale8);
    const double cx = w * 0.35, cy = h * 0.5, radius = std::min(w, h) * 0.3;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = depth.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const double dx = x - cx, dy = y - cy;
            const double q = 1.0 - (dx * dx + dy * dy) / (radius * radius);
            int v = q > 0 ? static_cast<int>(255 * std::sqrt(q)) : 0;
            if (x > w * 0.65 && x < w * 0.9 && y > h * 0.2 && y < h * 0.8)
                v = 160;
            row[x] = static_cast<uint8_t>(v);
        }
    }
    return depth;
}

// Coloured noise, as a random-dot tile picture.
QImage TilePicture(int side)
{
    QImage tile(side, side, QImage::Format_RGB888);
    uint32_t seed = 1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < 3 * side; ++x) {
            seed = seed * 134775813u + 1u;
            tile.scanLine(y)[x] = static_cast<uint8_t>(seed >> 24);
        }
    return tile;
}

struct Run
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs the program with its output streams thrown away.
Run RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed");
    const auto ended = std::chrono::steady_clock::now();
    Run run;
    run.wallSeconds = std::chrono::duration<double>(ended - started).count();
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double LoadAverage()
{
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1)
            load = 0;
        std::fclose(f);
    }
    return load;
}

std::string ProgramPath()
{
    const QByteArray chosen = qgetenv("LUMORA_RENDER");
    return chosen.isEmpty() ? std::string(LUMORA_RENDER_PATH) : chosen.toStdString();
}

const char* const kExtensions[] = {"png", "tga", "bmp"};

// Arguments: width, height, quality, output format (0 PNG, 1 Targa, 2 BMP).
void BM_LumoraRender(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    const int quality = static_cast<int>(state.range(2));
    const char* extension = kExtensions[state.range(3)];
    QTemporaryDir folder;
    const QString depthPath = folder.filePath(QStringLiteral("depth.png"));
    const QString tilePath = folder.filePath(QStringLiteral("tile.png"));
    const QString outputPath = folder.filePath(QStringLiteral("out.") + extension);
    if (!folder.isValid() || !DepthPicture(w, h).save(depthPath) ||
        !TilePicture(128).save(tilePath)) {
        state.SkipWithError("cannot write the input pictures");
        return;
    }
    const std::vector<std::string> arguments = {ProgramPath(),
                                                "--depth",
                                                depthPath.toStdString(),
                                                "--tile",
                                                tilePath.toStdString(),
                                                "--quality",
                                                std::to_string(quality),
                                                "--seed",
                                                "1",
                                                "-o",
                                                outputPath.toStdString()};
    std::vector<double> wall, cpu;
    double peak = 0;
    for (auto _ : state) {
        Run run;
        try {
            run = RunProgram(arguments);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        wall.push_back(run.wallSeconds);
        cpu.push_back(run.cpuSeconds);
        peak = std::max(peak, run.peakMegabytes);
    }
    state.counters["wall_ms"] = 1000 * Median(wall);
    state.counters["cpu_ms"] = 1000 * Median(cpu);
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] =
        static_cast<double>(QFileInfo(outputPath).size()) / (1024.0 * 1024.0);
    state.counters["load1"] = LoadAverage();
}

BENCHMARK(BM_LumoraRender)
    ->ArgNames({"w", "h", "quality", "format"})
    ->Args({4000, 3000, 2, 0})
    ->Args({4000, 3000, 2, 1})
    ->Args({600, 450, 0, 0})
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
