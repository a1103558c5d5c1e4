/*
 * Draws the render's progress on stderr as one line rewritten in place. Begin records the maximum
 * and starts the timer the delay is measured from. SetPosition decides whether to show and then
 * redraws only when the percentage changes. End closes the line.
 */
#include "progress_bar.h"

#include "interrupt_signal.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace lumora::cli {

namespace {
int PercentOf(int position, int maximum)
{
    if (maximum <= 0)
        return 100;
    // The position is clamped to [0, maximum], and the 64-bit product keeps 100 × position from
    // overflowing; 40 of 100 gives 40.
    return static_cast<int>(100LL * std::max(0, std::min(position, maximum)) / maximum);
}
} // namespace

QString ProgressBarLine(int position, int maximum, int barWidth)
{
    const int percent = PercentOf(position, maximum);
    // With barWidth 40 at 40%, this draws 16 '#' followed by 24 '.'.
    const int filled = barWidth * percent / 100;
    return QStringLiteral("rendering [%1%2] %3%")
        .arg(QString(filled, QChar('#')), QString(barWidth - filled, QChar('.')))
        .arg(percent, 3);
}

StderrProgressBar::StderrProgressBar(bool forced)
    : forced_(forced), terminal_(isatty(STDERR_FILENO) == 1)
{
}

void StderrProgressBar::Begin(int maximum)
{
    maximum_ = maximum;
    timer_.start();
}

void StderrProgressBar::SetPosition(int row)
{
    // Once shown_ is true it stays true until End, so the timer is only checked until the bar
    // first appears.
    if (!shown_)
        shown_ = forced_ || (terminal_ && timer_.elapsed() >= kDelayMs);
    if (!shown_)
        return;
    const int percent = PercentOf(row, maximum_);
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    // The leading carriage return puts the cursor back at the start of the line, so each redraw
    // overwrites the last one.
    std::fprintf(stderr, "\r%s", qPrintable(ProgressBarLine(row, maximum_, kBarWidth)));
    std::fflush(stderr);
}

void StderrProgressBar::End()
{
    if (shown_)
        std::fprintf(stderr, "\n");
    shown_ = false;
}

bool StderrProgressBar::CancelRequested()
{
    return CaughtInterruptSignal() != 0;
}

} // namespace lumora::cli
