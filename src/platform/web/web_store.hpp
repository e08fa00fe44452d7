#pragma once
// The save's file system in the web page: the game's files live in the
// page's memory, in the folder the page fills from the browser's store
// before the game starts (web_store.js); each step a disk would make
// durable is made durable in the store, and fails when the store fails.
//
// An fsync puts the file as it is into the store; a rename moves the
// file's stored copy to the new name in one transaction, and only then in
// memory, so the store's save is always a whole one that was fsynced; once
// the store has renamed it the rename is done (the next start reads the
// store), and the memory is made to follow; an unlink removes the stored
// copy too. A write fails at once while the page
// has no store it can keep the file in. A store that does not answer in a
// few seconds has failed (web_store.js), so no step waits longer.
//
// Built with emscripten only.

#include "screen/file_channel.hpp"

namespace xword::platform {

class WebStoreFileSystem : public screen::FileSystem {
public:
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
    int fsync(int fd) override;
    int rename(const char* from, const char* to) override;
    int unlink(const char* path) override;
};

}  // namespace xword::platform
