// The guards of a plug-in run: lines and drawn pixels, both growing with
// the area, and the progress that can cancel a run.
#include "common/lumora_error.h"
#include "plugins/plugin_interpreter.h"
#include "rendering/lumo_pixelengine256.h"

#include <gtest/gtest.h>

#include <string>

namespace lumora {
namespace {

// Every pixel of the area once, row by row: a legal script at any size.
const QStringList kEveryPixelOnce = {"GET(#02,0)",
                                     "REPEAT",
                                     "GET(#01,0)",
                                     "REPEAT",
                                     "RECTANGLE(#01,#02,1,1,100)",
                                     "ADDIT(#01,1)",
                                     "UNTIL(#01,>=,XMAX)",
                                     "ADDIT(#02,1)",
                                     "UNTIL(#02,>=,YMAX)"};

// Each pass fills the whole area again; the tests expect the loop to end only by a guard.
const QStringList kFillForEver = {"REPEAT", "RECTANGLE(0,0,XMAX,YMAX,200)", "UNTIL(#01,<,0)"};

// Runs the script over a fresh buffer of the given size at the origin, and returns the error text,
// or an empty string when the run completes.
std::string ErrorOf(PlugInInterpreter& interpreter, int width, int height,
                    const QStringList& script)
{
    TPixelEngine256 buffer(width, height);
    try {
        interpreter.RunPlugInScript(0, 0, width, height, 0, buffer, script, false);
    } catch (const LumoraError& e) {
        return e.what();
    }
    return {};
}

TEST(PlugInWorkGuard, TheGuardsGrowWithTheAreaAndTheDrawing)
{
    PlugInInterpreter interpreter;
    TPixelEngine256 buffer(100, 100);
    // This 2 by 2 run draws nothing. Its pixel budget is therefore 4 area pixels times
    // kScriptPixelsPerPixel, and its line budget stays at the fixed base.
    interpreter.RunPlugInScript(0, 0, 2, 2, 0, buffer, {"GET(#01,1)"}, false);
    EXPECT_EQ(interpreter.LineLimit(), kMaxExecutedScriptLines);
    EXPECT_EQ(interpreter.PixelLimit(), kScriptPixelsPerPixel * 4);
    // The lines grow with what is drawn, up to the area.
    interpreter.RunPlugInScript(0, 0, 100, 100, 0, buffer, {"RECTANGLE(0,0,50,50,100)"}, false);
    // The 50 by 50 rectangle draws 2500 pixels, and each one adds kScriptLinesPerPixel lines.
    EXPECT_EQ(interpreter.LineLimit(), kMaxExecutedScriptLines + kScriptLinesPerPixel * 2500);
    interpreter.RunPlugInScript(0, 0, 100, 100, 0, buffer,
                                {"RECTANGLE(0,0,XMAX,YMAX,100)", "RECTANGLE(0,0,XMAX,YMAX,100)"},
                                false);
    // Two full 100 by 100 rectangles draw 20000 pixels, but the lines grow by only 10000, which is
    // the area.
    EXPECT_EQ(interpreter.DrawnPixels(), 20000);
    EXPECT_EQ(interpreter.LineLimit(), kMaxExecutedScriptLines + kScriptLinesPerPixel * 10000);
    // The area of the run counts, and only what lands in the buffer.
    TPixelEngine256 small(4, 4);
    // A 10000 by 10000 area sets a pixel budget of 100,000,000 times the rate, while the 4 by 4
    // buffer takes only 16 drawn pixels.
    interpreter.RunPlugInScript(0, 0, 10000, 10000, 0, small, {"RECTANGLE(0,0,XMAX,YMAX,100)"},
                                false);
    EXPECT_EQ(interpreter.PixelLimit(), kScriptPixelsPerPixel * 100'000'000);
    EXPECT_EQ(interpreter.DrawnPixels(), 16);
}

TEST(PlugInWorkGuard, ALoopThatDrawsNothingStopsAtTheFixedLines)
{
    PlugInInterpreter interpreter;
    const std::string error =
        ErrorOf(interpreter, 100, 100, {"REPEAT", "ADDIT(#01,1)", "UNTIL(#01,<,0)"});
    EXPECT_NE(error.find("does not seem to end"), std::string::npos) << error;
    // With nothing drawn, the budget never grows, so the run stops at exactly the fixed number of
    // lines.
    EXPECT_EQ(interpreter.ExecutedLines(), kMaxExecutedScriptLines);
}

TEST(PlugInWorkGuard, DrawingEveryPixelOnceCompletes)
{
    PlugInInterpreter interpreter;
    // 300 by 200 makes 60000 pixels, each drawn once, which stays within both budgets.
    EXPECT_EQ(ErrorOf(interpreter, 300, 200, kEveryPixelOnce), "");
    EXPECT_EQ(interpreter.DrawnPixels(), 300 * 200);
}

TEST(PlugInWorkGuard, ALoopRedrawingTheWholeAreaStops)
{
    // One small side and one large side, so the budget scales with the area.
    for (const int side : {8, 600}) {
        PlugInInterpreter interpreter;
        const std::string error = ErrorOf(interpreter, side, side, kFillForEver);
        EXPECT_NE(error.find("stopped after drawing"), std::string::npos) << error;
        EXPECT_NE(error.find("does not seem to end"), std::string::npos) << error;
        // It stops at the first shape beyond the budget.
        EXPECT_GT(interpreter.DrawnPixels(), interpreter.PixelLimit());
        EXPECT_LE(interpreter.DrawnPixels(), interpreter.PixelLimit() + int64_t(side) * side);
    }
}

TEST(PlugInWorkGuard, ShapesOutsideTheClipCostNothing)
{
    PlugInInterpreter interpreter;
    TPixelEngine256 buffer(20, 20);
    // Only the part inside this 5 by 5 clip counts as drawn.
    const Box limit{0, 0, 5, 5};
    interpreter.RunPlugInScript(
        0, 0, 20, 20, 0, buffer,
        {"RECTANGLE(10,10,5,5,100)", "RECTANGLE(0,0,20,20,100)", "LINE(0,0,19,0,1,100)"}, false,
        &limit);
    // The first rectangle lies outside the clip and adds nothing; the full rectangle adds its
    // clipped 25 pixels, and the top line adds its 5.
    EXPECT_EQ(interpreter.DrawnPixels(), 25 + 5);
}

TEST(PlugInWorkGuard, TheProgressCanCancelARun)
{
    PlugInInterpreter interpreter;
    double last = -1;
    int calls = 0;
    // The reported fraction must never fall and never exceed 1. The third call returns false, and
    // that cancels the run.
    interpreter.SetProgress([&](double done) {
        EXPECT_GE(done, last);
        EXPECT_LE(done, 1.0);
        last = done;
        return ++calls < 3;
    });
    TPixelEngine256 buffer(4, 4);
    buffer.Fill(9);
    // The loop draws nothing and never ends on its own, so the cancel arrives before the line
    // guard does.
    EXPECT_THROW(interpreter.RunPlugInScript(0, 0, 4, 4, 0, buffer,
                                             {"REPEAT", "ADDIT(#01,1)", "UNTIL(#01,<,0)"}, false),
                 PlugInRunCancelled);
    EXPECT_EQ(calls, 3);
    // At least one report went past zero before the cancel.
    EXPECT_GT(last, 0.0);
}

TEST(PlugInWorkGuard, AHugeNumberIsQuotedShortly)
{
    PlugInInterpreter interpreter;
    const std::string error =
        ErrorOf(interpreter, 4, 4, {"RECTANGLE(" + QString(1 << 20, '7') + "x,0,1,1,1)"});
    EXPECT_NE(error.find("is not a valid integer value"), std::string::npos)
        << error.substr(0, 200);
    EXPECT_LT(error.size(), 120u);
}

} // namespace
} // namespace lumora
