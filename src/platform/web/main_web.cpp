// xword11 in a web page: the game on a canvas, its save file on the
// browser's persistent store.

#include <unistd.h>

#include "flow/run.hpp"
#include "platform/web/web_store.hpp"
#include "platform/web/web_host.hpp"

namespace {

#ifdef XWORD_WEB_WITHOUT_FSYNC
// For the page's tests only: the same page with the save's fsyncs left
// out, which shows that they are what puts the save in the browser's store.
class FileSystemWithoutFsync final : public xword::platform::WebStoreFileSystem {
public:
    int fsync(int) override { return 0; }
};
FileSystemWithoutFsync gFileSystem;
#else
xword::platform::WebStoreFileSystem gFileSystem;
#endif

}  // namespace

int main()
{
    // The page fills this folder from the browser's store before the game
    // starts (web_store.js); the game saves in its current directory.
    if (chdir("/xword11") != 0)
        return 1;
    xword::platform::WebHost host;
    // As opening the page would, a key on the last screen starts the game
    // again from its title.
    for (;;) {
        xword::flow::runGame(host, {.fileSystem = &gFileSystem});
        host.keepLastScreenUntilKey();
    }
}
