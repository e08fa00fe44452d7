// xword11 in a web page: the game on a canvas, its save file on the
// browser's persistent store.

#include <unistd.h>

#include "flow/run.hpp"
#include "platform/web_host.hpp"

int main()
{
    // The page mounts the browser's store here and fills it before the game
    // starts (web/pre.js); the game saves in its current directory.
    if (chdir("/xword11") != 0)
        return 1;
    xword::platform::WebHost host;
    // As opening the page would, a key on the last screen starts the game
    // again from its title.
    for (;;) {
        xword::flow::runGame(host, {});
        host.keepLastScreenUntilKey();
    }
}
