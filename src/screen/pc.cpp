#include "screen/pc.hpp"

namespace xword::screen {

Pc::Pc(Host& host_)
    : host(host_)
{
    keyboard.setBeforeInput([this] { presentIfChanged(); });
    trap.setProgramEnd([](int exitCode) { throw ProgramEnd{exitCode}; });
}

void Pc::presentIfChanged()
{
    std::optional<Frame> frame = display.takeChangedFrame();
    if (!frame)
        return;
    frame->shown = shown_;
    host.present(*frame);
    keyboard.noteActivity();
}

// Loops that follow each other closely, as the title screen's blinking
// prompt runs them, are laid end to end on one time line: each ends its
// length after the end of the one before, so neither the work between them
// (drawing, presenting the frame) nor the host's oversleeping adds up over
// thousands of steps. The clock is read before the frame is presented, so a
// slow present is absorbed by the loop it precedes. A loop that starts
// later than kLoopChainGap after the last one (the game did something else
// meanwhile) starts a time line of its own.
void Pc::waitSteps(int steps)
{
    const TimePoint now = host.now();
    presentIfChanged();
    if (steps <= 0)
        return;
    TimePoint start = now;
    if (lastLoopEnd_ && now >= *lastLoopEnd_ && now - *lastLoopEnd_ < kLoopChainGap)
        start = *lastLoopEnd_;
    const TimePoint end = start + kLoopStep * steps;
    host.wait(end, Wake::Never);
    lastLoopEnd_ = end;
    keyboard.noteActivity();
}

void Pc::endProgram()
{
    files.closeAll();
    presentIfChanged();
    throw ProgramEnd{0};
}

}  // namespace xword::screen
