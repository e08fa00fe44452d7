#include "platform/web/web_store.hpp"

#include <emscripten.h>

#include <cerrno>
#include <string_view>

#include "platform/web/carried_save.hpp"

namespace xword::platform {

namespace {

// What the page's store answers for a step: done, failed, or full.
constexpr int kStoreDone = 0;
constexpr int kStoreFull = 2;

EM_JS(int, xwordStoreUsable, (), { return xwordStore.usable() ? 1 : 0; });

EM_ASYNC_JS(int, xwordStoreFsync, (int fd), { return await xwordStore.fsync(fd); });

EM_ASYNC_JS(int, xwordStoreRename, (const char* from, const char* to), {
    return await xwordStore.rename(UTF8ToString(from), UTF8ToString(to));
});

EM_JS(int, xwordStoreMirror, (const char* from, const char* to), {
    return xwordStore.mirror(UTF8ToString(from), UTF8ToString(to));
});

EM_ASYNC_JS(int, xwordStoreUnlink, (const char* path), { return await xwordStore.unlink(UTF8ToString(path)); });

// Sets errno from the store's answer; 0 when the step was done, else -1.
int storeResult(int answer)
{
    if (answer == kStoreDone)
        return 0;
    errno = answer == kStoreFull ? ENOSPC : EIO;
    return -1;
}

}  // namespace

ssize_t WebStoreFileSystem::write(int fd, const void* buffer, std::size_t size)
{
    if (xwordStoreUsable() == 0) {
        errno = EIO;
        return -1;
    }
    return FileSystem::write(fd, buffer, size);
}

int WebStoreFileSystem::fsync(int fd)
{
    return storeResult(xwordStoreFsync(fd));
}

int WebStoreFileSystem::rename(const char* from, const char* to)
{
    if (storeResult(xwordStoreRename(from, to)) != 0)
        return -1;
    // The store holds the new file now, and the next start reads it from
    // there: the rename has happened, whatever the page's memory says. The
    // memory follows as it can: over a name it cannot take, the new file's
    // copy goes in its place.
    if (FileSystem::rename(from, to) != 0 && xwordStoreMirror(from, to) != kStoreDone)
        FileSystem::unlink(from);
    return 0;
}

int WebStoreFileSystem::unlink(const char* path)
{
    if (FileSystem::unlink(path) != 0)
        return -1;
    return storeResult(xwordStoreUnlink(path));
}

}  // namespace xword::platform

// For the page's script (web_carry.js): the largest save file the game
// reads, and how it takes one the player brings, of `size` bytes at
// `bytes` (a xword::platform::CarriedSave).
extern "C" EMSCRIPTEN_KEEPALIVE int xword_largest_carried_save()
{
    return static_cast<int>(xword::screen::FileChannel::kMaxInputBytes);
}

extern "C" EMSCRIPTEN_KEEPALIVE int xword_check_carried_save(const char* bytes, int size)
{
    if (size < 0)
        return static_cast<int>(xword::platform::CarriedSave::NotASave);
    return static_cast<int>(
        xword::platform::checkCarriedSave(std::string_view(bytes, static_cast<std::size_t>(size))));
}
