#include "platform/web/web_store.hpp"

#include <emscripten.h>

#include <cerrno>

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
    return FileSystem::rename(from, to);
}

int WebStoreFileSystem::unlink(const char* path)
{
    if (FileSystem::unlink(path) != 0)
        return -1;
    return storeResult(xwordStoreUnlink(path));
}

}  // namespace xword::platform
