// xword11: the game in a desktop window.

#include <cstdio>

#include "flow/run.hpp"
#include "platform/sdl_host.hpp"

int main()
{
    xword::platform::SdlHostResult opened = xword::platform::createSdlHost();
    if (!opened.host) {
        std::fprintf(stderr, "xword11: %s\n", opened.error.c_str());
        return 1;
    }
    const int exitCode = xword::flow::runGame(*opened.host);
    opened.host->programEnded(exitCode);
    return exitCode;
}
