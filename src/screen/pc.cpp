#include "screen/pc.hpp"

namespace xword::screen {

Pc::Pc(Host& host_)
    : host(host_)
{
    keyboard.setBeforeInput([this] { presentIfChanged(); });
}

void Pc::presentIfChanged()
{
    if (display.takeChanged())
        host.present(display.frame());
}

void Pc::waitSteps(int steps)
{
    presentIfChanged();
    if (steps > 0)
        host.pause(kLoopStep * steps);
}

void Pc::endProgram()
{
    files.closeAll();
    presentIfChanged();
    throw ProgramEnd{0};
}

}  // namespace xword::screen
