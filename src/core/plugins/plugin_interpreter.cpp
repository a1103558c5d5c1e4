/*
 * Runs a plug-in script: each line is parsed once into a command and classified operands, then a
 * line index walks the list, executing one line per step. Arithmetic commands update double
 * variables under upward rounding. Drawing commands turn operands into integers and draw on the
 * TPixelEngine256 inside a clip, and IF/UNTIL move the index to the matching END or REPEAT, found
 * by a nesting count and cached in jumps_. Before each line CheckGuards enforces the executed-line
 * and drawn-pixel limits and reports progress; every drawn shape adds its bounding box to the
 * pixel count that feeds both guards. Reset clears this state at the start of each run.
 */
#include "plugins/plugin_interpreter.h"

#include "common/lumora_error.h"
#include "common/numeric.h"
#include "rendering/lumo_pixelengine256.h"

#include <QPoint>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

namespace lumora {

namespace {

[[noreturn]] void Fail(const QString& text)
{
    // Every run error leaves through here as a LumoraError carrying the message text.
    throw LumoraError(text.toStdString());
}

// An offending text from the script, shortened to fit a one-line message.
QString Excerpt(const QString& text)
{
    // Texts up to 60 characters show whole; a 100-character argument shows its first 60 followed
    // by "...".
    constexpr qsizetype kMaxShown = 60;
    if (text.size() <= kMaxShown)
        return text;
    return text.left(kMaxShown) + QStringLiteral("...");
}

[[noreturn]] void FailListIndex(int32_t index)
{
    Fail(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int64_t Clamp64(int64_t v, int64_t low, int64_t high)
{
    return std::min(std::max(v, low), high);
}

// Lifts the clip of the target on every way out of a run.
class ClipGuard
{
public:
    explicit ClipGuard(TPixelEngine256& target) : target_(target) {}
    // The destructor resets the clip even when the run throws or never set one, so the target is
    // left unclipped after every run.
    ~ClipGuard() { target_.ResetClip(); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    TPixelEngine256& target_;
};

using Bounds = ScriptBounds;

// How often (in executed lines) the progress is told.
constexpr int64_t kProgressInterval = 1 << 16;

// The rectangle between two corners, right and bottom excluded, as the
// filled shapes cover it.
Bounds BoxBetween(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    // Corners may come in any order: (5,5) and (2,8) give Left 2, Top 5, Right 5, Bottom 8.
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The pixels a line or a polygon through points can touch: their bounding
// box with its last row and column, widened by half a pen.
Bounds BoxThrough(std::initializer_list<QPoint> points, int64_t pen)
{
    // Starts inverted so that the first point sets every edge.
    Bounds box{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
    for (const QPoint& p : points) {
        box.Left = std::min<int64_t>(box.Left, p.x());
        box.Top = std::min<int64_t>(box.Top, p.y());
        box.Right = std::max<int64_t>(box.Right, p.x());
        box.Bottom = std::max<int64_t>(box.Bottom, p.y());
    }
    const int64_t half = pen / 2;
    // Example: pen 5 (half 2) through (0,0) and (10,0) gives -2, -2, 13, 3; the +1 takes in the
    // last column and row.
    return {box.Left - half, box.Top - half, box.Right + 1 + half, box.Bottom + 1 + half};
}

Bounds Intersect(const Bounds& a, const Bounds& b)
{
    // The result may be empty (Left >= Right or Top >= Bottom), which Area counts as zero.
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

int ClampToInt(int64_t v)
{
    // Keeps 64-bit bounds within int for the engine's clip call; an X0 + XMAX beyond 2^31 - 1 is
    // cut to that value.
    return static_cast<int>(
        Clamp64(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

PlugInInterpreter::Command PlugInInterpreter::CommandOf(const QString& word)
{
    static constexpr struct
    {
        const char16_t* Word;
        Command Kind;
    } kCommands[] = {
        {u"GET", Command::Get},
        {u"ADDIT", Command::Addit},
        {u"SUBTR", Command::Subtr},
        {u"MULTI", Command::Multi},
        {u"DIVIS", Command::Divis},
        {u"RECTANGLE", Command::Rectangle},
        {u"ROUNDRECT", Command::RoundRect},
        {u"ELLIPSE", Command::Ellipse},
        {u"TRIANGLE", Command::Triangle},
        {u"LINE", Command::Line},
        {u"IF", Command::If},
        {u"UNTIL", Command::Until},
        {u"REPEAT", Command::Repeat},
        {u"END", Command::End},
    };
    // Matched without regard to case; a word not in the table gives None, which Execute treats as
    // a line that does nothing.
    for (const auto& entry : kCommands) {
        if (SameWordIgnoringCase(word, QStringView(entry.Word)))
            return entry.Kind;
    }
    return Command::None;
}

// Parsing a line has no effect but setting the command and its arguments,
// so every line is parsed once up front; the argument texts are classified
// then too, while conversion errors are raised only when a command uses
// the argument.
PlugInInterpreter::Line PlugInInterpreter::Prepare(const QString& text)
{
    ScriptLine parsed = ParseScriptLine(text);
    Line line;
    line.Kind = CommandOf(parsed.Command);
    line.Word = std::move(parsed.Command);
    line.Arguments = std::move(parsed.Arguments);
    line.Operands.reserve(static_cast<size_t>(line.Arguments.size()));
    // One operand per argument, in order, so Operands[i] always belongs to Arguments[i].
    for (const QString& argument : line.Arguments)
        line.Operands.push_back(ClassifyArgument(argument));
    return line;
}

double PlugInInterpreter::Variable(int number) const
{
    // Numbers count from 1; variable n lives at index n - 1.
    if (number < 1 || number > kScriptVariableCount)
        return 0.0;
    return variables_[static_cast<size_t>(number - 1)];
}

void PlugInInterpreter::Reset(int32_t XMAX, int32_t YMAX, int32_t NUM, bool Invert)
{
    xMax_ = XMAX;
    yMax_ = YMAX;
    num_ = NUM;
    invert_ = Invert;
    // All variables start at zero on every run.
    variables_.fill(0.0);
    lineIndex_ = -1;
    executedLines_ = 0;
    drawnPixels_ = 0;
    // Negative sizes count as zero and the area is at least 1, so the guards never scale with
    // zero. Example: 640 by 480 gives area 307200 and a pixel limit of 256 times that, 78643200.
    const int64_t area = std::max<int64_t>(int64_t(std::max(XMAX, 0)) * std::max(YMAX, 0), 1);
    area_ = area;
    maxDrawnPixels_ = kScriptPixelsPerPixel * area;
    // A reused interpreter must not keep the previous script's lines or cached jumps.
    lines_.clear();
    jumps_.clear();
}

void PlugInInterpreter::RunPlugInScript(int32_t X0, int32_t Y0, int32_t XMAX, int32_t YMAX,
                                        int32_t NUM, TPixelEngine256& Target,
                                        const QStringList& Script, bool Invert, const Box* limit)
{
    Reset(XMAX, YMAX, NUM, Invert);
    // Reset has already run, so after an empty rectangle the variables read zero and the script is
    // not even parsed.
    if (XMAX <= 0 || YMAX <= 0)
        return;

    x0_ = X0;
    y0_ = Y0;
    target_ = &Target;
    // Right and bottom are computed in 64 bits so that X0 + XMAX cannot overflow.
    Bounds clip{X0, Y0, int64_t{X0} + XMAX, int64_t{Y0} + YMAX};
    if (limit) {
        clip = Intersect(clip, Bounds{limit->Left, limit->Top, limit->Right, limit->Bottom});
    }
    // With nothing visible the script still runs, so that its errors show,
    // but draws nothing.
    drawingVisible_ = !clip.Empty();
    // Only pixels of the buffer count as drawn.
    clip_ = Intersect(clip, Bounds{0, 0, Target.Width(), Target.Height()});
    // Constructed before the clip is set so that every return and throw below restores the target.
    ClipGuard clipGuard(Target);
    if (drawingVisible_) {
        Target.SetClipRect(ClampToInt(clip.Left), ClampToInt(clip.Top), ClampToInt(clip.Right),
                           ClampToInt(clip.Bottom));
    }
    RoundingModeGuard rounding(FE_UPWARD);

    // An empty script returns here; the clip and rounding guards still undo their settings.
    if (Script.isEmpty())
        return;
    lines_.reserve(static_cast<size_t>(Script.size()));
    for (const QString& text : Script)
        lines_.push_back(Prepare(text));
    // -1 marks a jump target not yet searched.
    jumps_.assign(lines_.size(), -1);

    // The index is tested after each line's work, so the run ends once it sits on the last line:
    // either that line has just run or an IF skipped to an END there; a jump back from there keeps
    // it going.
    const auto lastIndex = static_cast<int32_t>(lines_.size()) - 1;
    do {
        ++lineIndex_;
        // Guards are checked before counting, so at most LineLimit() lines execute.
        CheckGuards();
        ++executedLines_;
        Execute();
    } while (lineIndex_ < lastIndex);
}

int64_t PlugInInterpreter::LineLimit() const
{
    // Only pixels up to one rectangle's area earn extra lines: 307200 pixels fully covered add 32
    // × 307200 = 9830400 lines to the 100000000.
    return fixedLineLimit_.value_or(kMaxExecutedScriptLines +
                                    kScriptLinesPerPixel * std::min(drawnPixels_, area_));
}

void PlugInInterpreter::CheckGuards()
{
    if (executedLines_ >= LineLimit()) {
        Fail(QStringLiteral("The plug-in script was stopped after %1 lines, because it "
                            "does not seem to end")
                 .arg(executedLines_));
    }
    // Uses >, so drawing exactly the pixel limit is allowed; as the check comes before the next
    // line, the shape that crossed the limit has already been drawn.
    if (drawnPixels_ > maxDrawnPixels_) {
        Fail(QStringLiteral("The plug-in script was stopped after drawing %1 pixels, %2 times "
                            "its area, because it does not seem to end")
                 .arg(drawnPixels_)
                 .arg(kScriptPixelsPerPixel));
    }
    // Every 65536 executed lines; the fraction is the larger of the two guard ratios, capped at 1,
    // since the script's own end is unknown.
    if (progress_ && executedLines_ % kProgressInterval == 0 && executedLines_ > 0) {
        const double done =
            std::max(double(executedLines_) / double(LineLimit()),
                     double(drawnPixels_) / double(std::max<int64_t>(maxDrawnPixels_, 1)));
        if (!progress_(std::min(done, 1.0)))
            throw PlugInRunCancelled();
    }
}

// The pixels a shape can cover: its bounding box within the clip.
void PlugInInterpreter::CountDrawnPixels(ScriptBounds shape)
{
    // The bounding box overcounts ellipses and triangles; parts outside clip_ (rectangle, limit
    // and buffer together) count nothing.
    drawnPixels_ += Intersect(shape, clip_).Area();
}

void PlugInInterpreter::Execute()
{
    const Line& line = lines_[static_cast<size_t>(lineIndex_)];
    switch (line.Kind) {
    case Command::Get:
    case Command::Addit:
    case Command::Subtr:
    case Command::Multi:
    case Command::Divis:
        Arithmetic(line);
        break;
    case Command::Rectangle:
    case Command::RoundRect:
    case Command::Ellipse:
    case Command::Triangle:
    case Command::Line:
        Draw(line);
        break;
    case Command::If:
        // A false IF moves to its matching END; the loop's increment then resumes after it.
        if (!ConditionHolds(line))
            lineIndex_ = MatchingEnd(lineIndex_);
        break;
    case Command::Until:
        // A false UNTIL moves back to its REPEAT, so the line after the REPEAT runs next; a true
        // one falls through.
        if (!ConditionHolds(line))
            lineIndex_ = MatchingRepeat(lineIndex_);
        break;
    case Command::Repeat:
    case Command::End:
    case Command::None:
        break;
    }
}

void PlugInInterpreter::RequireArguments(const Line& line, int count) const
{
    const auto present = static_cast<int>(line.Operands.size());
    if (present >= count)
        return;
    Fail(QStringLiteral("%1 in line %2 needs %3 arguments, but has %4")
             .arg(Excerpt(line.Word.toUpper()))
             .arg(lineIndex_ + 1)
             .arg(count)
             .arg(present));
}

int PlugInInterpreter::VariableNumber(const ScriptOperand& operand) const
{
    // Only the variable form yields a number; an out-of-range reference and any other form each
    // fail with their own message.
    switch (operand.Kind) {
    case ScriptOperand::Form::Variable:
        return operand.Number;
    case ScriptOperand::Form::OutOfRange:
        Fail(QStringLiteral("'%1' is not a variable: the variables are #01 to #99")
                 .arg(Excerpt(operand.Text)));
    default:
        Fail(QStringLiteral("'%1' is not a valid integer value").arg(Excerpt(operand.Text)));
    }
}

int32_t PlugInInterpreter::KeywordValue(ScriptKeyword keyword) const
{
    switch (keyword) {
    case ScriptKeyword::XMax:
        return xMax_;
    case ScriptKeyword::YMax:
        return yMax_;
    case ScriptKeyword::Num:
        return num_;
    case ScriptKeyword::None:
        break;
    }
    // ScriptKeyword::None reads as 0.
    return 0;
}

double PlugInInterpreter::NumericValue(const ScriptOperand& operand) const
{
    switch (operand.Kind) {
    case ScriptOperand::Form::Keyword:
        return KeywordValue(operand.Keyword);
    case ScriptOperand::Form::Literal:
        return operand.Literal;
    default:
        // Anything but a keyword or a literal must be a variable reference, else VariableNumber
        // throws.
        return variables_[static_cast<size_t>(VariableNumber(operand) - 1)];
    }
}

int32_t PlugInInterpreter::IntegerValue(const ScriptOperand& operand) const
{
    switch (operand.Kind) {
    case ScriptOperand::Form::Keyword:
        return KeywordValue(operand.Keyword);
    case ScriptOperand::Form::Literal:
        return operand.Literal;
    default:
        break;
    }
    const int number = VariableNumber(operand);
    const double value = variables_[static_cast<size_t>(number - 1)];
    // Variables are rounded up to whole numbers: 2.1 gives 3, -2.9 gives -2.
    const double up = std::ceil(value);
    // Written as a negated range test so that NaN fails as well as any value outside int32.
    if (!(up >= std::numeric_limits<int32_t>::min() && up <= std::numeric_limits<int32_t>::max())) {
        Fail(QStringLiteral("Variable #%1 holds %2, which is no drawing value")
                 .arg(number, 2, 10, QLatin1Char('0'))
                 .arg(value));
    }
    return static_cast<int32_t>(up);
}

int PlugInInterpreter::GreyOfDepth(int32_t depth) const
{
    // Example: depth 1 gives grey 0, and depth 300 is clamped to 256, grey 255; with invert_ they
    // give 255 and 0.
    int d = std::clamp(depth, 1, 256);
    if (invert_)
        d = 257 - d;
    return d - 1;
}

int PlugInInterpreter::X(int64_t v) const
{
    // Adds the rectangle origin and clamps to ±4194304 (kMaxScriptCoordinate), which also brings
    // the 64-bit sum back into int range.
    return static_cast<int>(Clamp64(x0_ + v, -kMaxScriptCoordinate, kMaxScriptCoordinate));
}

int PlugInInterpreter::Y(int64_t v) const
{
    return static_cast<int>(Clamp64(y0_ + v, -kMaxScriptCoordinate, kMaxScriptCoordinate));
}

void PlugInInterpreter::Arithmetic(const Line& line)
{
    RequireArguments(line, 2);
    const ScriptOperand& target = line.Operands[0];
    // A first argument that is no reference makes the whole line do nothing, without an error.
    if (!target.IsReference())
        return;
    double& v = variables_[static_cast<size_t>(VariableNumber(target) - 1)];
    const double s = NumericValue(line.Operands[1]);
    // The results round toward plus infinity: the run set that direction.
    switch (line.Kind) {
    case Command::Get:
        v = s;
        break;
    case Command::Addit:
        v = v + s;
        break;
    case Command::Subtr:
        v = v - s;
        break;
    case Command::Multi:
        v = v * s;
        break;
    case Command::Divis:
        // Dividing by zero leaves the variable as it was.
        if (s != 0.0)
            v = v / s;
        break;
    default:
        break;
    }
}

void PlugInInterpreter::Draw(const Line& line)
{
    // TRIANGLE takes three points and a depth, LINE two points, a pen width and a depth, the
    // others x, y, width, height and a depth; the depth is always last.
    const int count = line.Kind == Command::Triangle ? 7 : line.Kind == Command::Line ? 6 : 5;
    RequireArguments(line, count);
    std::array<int64_t, 7> a{};
    // All arguments are converted before the visibility test, so an invalid value fails the run
    // even when nothing would be drawn.
    for (int i = 0; i < count; ++i)
        a[static_cast<size_t>(i)] = IntegerValue(line.Operands[static_cast<size_t>(i)]);
    const int grey = GreyOfDepth(static_cast<int32_t>(a[static_cast<size_t>(count - 1)]));
    if (!drawingVisible_)
        return;

    TPixelEngine256& t = *target_;
    t.SetBrushGrey(grey);
    if (line.Kind == Command::Line) {
        // A width below one pixel draws one pixel wide.
        const int pen = static_cast<int>(Clamp64(a[4], 1, kMaxScriptCoordinate));
        // Pixels are counted before drawing, from the same clamped points the line uses.
        CountDrawnPixels(BoxThrough({QPoint(X(a[0]), Y(a[1])), QPoint(X(a[2]), Y(a[3]))}, pen));
        t.SetPen(pen, false);
        t.Line(X(a[0]), Y(a[1]), X(a[2]), Y(a[3]));
        return;
    }
    if (line.Kind == Command::Triangle)
        CountDrawnPixels(BoxThrough(
            {QPoint(X(a[0]), Y(a[1])), QPoint(X(a[2]), Y(a[3])), QPoint(X(a[4]), Y(a[5]))}, 1));
    else
        CountDrawnPixels(BoxBetween(X(a[0]), Y(a[1]), X(a[0] + a[2]), Y(a[1] + a[3])));
    t.SetPen(1, false);
    switch (line.Kind) {
    case Command::Rectangle:
        // Width and height are added in 64 bits before clamping: RECTANGLE 10 20 5 5 d spans
        // (x0+10, y0+20) to (x0+15, y0+25).
        t.Rectangle(X(a[0]), Y(a[1]), X(a[0] + a[2]), Y(a[1] + a[3]));
        break;
    case Command::RoundRect:
        t.RoundRect(X(a[0]), Y(a[1]), X(a[0] + a[2]), Y(a[1] + a[3]), 30, 30);
        break;
    case Command::Ellipse:
        t.Ellipse(X(a[0]), Y(a[1]), X(a[0] + a[2]), Y(a[1] + a[3]));
        break;
    case Command::Triangle:
        t.Polygon({QPoint(X(a[0]), Y(a[1])), QPoint(X(a[2]), Y(a[3])), QPoint(X(a[4]), Y(a[5]))});
        break;
    default:
        break;
    }
}

bool PlugInInterpreter::ConditionHolds(const Line& line) const
{
    RequireArguments(line, 3);
    // Both operands are converted before the operator is looked at, so a bad operand fails the run
    // even with an unknown operator.
    const double a = NumericValue(line.Operands[0]);
    const double b = NumericValue(line.Operands[2]);
    // The operator is the raw second argument text, compared exactly; its operand is never
    // converted.
    const QString& op = line.Arguments[1];
    if (op == u"=")
        return a == b;
    if (op == u"<")
        return a < b;
    if (op == u">")
        return a > b;
    if (op == u"<>")
        return a != b;
    if (op == u">=")
        return a >= b;
    if (op == u"<=")
        return a <= b;
    return true; // an unknown operator counts as a condition that holds
}

// The skips count nesting on the command words only: skipped lines are
// parsed, never executed. The answer depends on the start line alone, so it
// is kept for the next time the same line jumps.
int32_t PlugInInterpreter::MatchingEnd(int32_t ifIndex)
{
    // A reference into jumps_, so the END found below is cached for this IF.
    int32_t& known = jumps_[static_cast<size_t>(ifIndex)];
    if (known >= 0)
        return known;
    const auto n = static_cast<int32_t>(lines_.size());
    int32_t j = ifIndex;
    int nesting = 1;
    do {
        ++j;
        // Running past the last line raises the list index error with the line count as index.
        if (j >= n)
            FailListIndex(j);
        const Command kind = lines_[static_cast<size_t>(j)].Kind;
        // Example: IF, IF, END, END at 0 to 3: from 0 the nesting goes 2, 1, 0, giving 3.
        if (kind == Command::End)
            --nesting;
        else if (kind == Command::If)
            ++nesting;
    } while (nesting != 0);
    known = j;
    return j;
}

int32_t PlugInInterpreter::MatchingRepeat(int32_t untilIndex)
{
    int32_t& known = jumps_[static_cast<size_t>(untilIndex)];
    if (known >= 0)
        return known;
    int32_t j = untilIndex;
    int nesting = 1;
    do {
        --j;
        if (j < 0)
            FailListIndex(j);
        const Command kind = lines_[static_cast<size_t>(j)].Kind;
        // Each nested UNTIL met on the way back needs one more REPEAT.
        if (kind == Command::Repeat)
            --nesting;
        else if (kind == Command::Until)
            ++nesting;
    } while (nesting != 0);
    known = j;
    return j;
}

void RunPlugInScript(int32_t X0, int32_t Y0, int32_t XMAX, int32_t YMAX, int32_t NUM,
                     TPixelEngine256& Target, const QStringList& Script, bool Invert)
{
    // A fresh interpreter: no progress callback, the growing line guard and no limit rectangle.
    PlugInInterpreter interpreter;
    interpreter.RunPlugInScript(X0, Y0, XMAX, YMAX, NUM, Target, Script, Invert);
}

} // namespace lumora
