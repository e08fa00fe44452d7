/*
 * Keeps file contents in a map from path to bytes, and open files in a second map from descriptor
 * to path and position. open adds a descriptor; read, write and fstat look it up and reach the
 * bytes through its path; close drops it. Failures are reported as POSIX calls do, with errno set
 * and -1 returned. The contents outlast the descriptors, so they can be filled in before a run and
 * examined after it.
 */
#pragma once
// A file system held in memory: one flat directory of regular files, enough
// for the file channel to read and replace the save file without a disk.

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "screen/file_channel.hpp"

namespace xword::testing {

class MemoryFileSystem : public screen::FileSystem {
public:
    std::map<std::string, std::string> files;

    int open(const char* path, int flags, mode_t) override
    {
        // A directory opens whatever its path; its descriptor can be synced and closed, but read
        // and write refuse it with EBADF.
        if (flags & O_DIRECTORY)
            return add({"", 0, true});
        const bool exists = files.contains(path);
        if ((flags & O_CREAT) && (flags & O_EXCL) && exists)
            return fail(EEXIST);
        if (!exists && !(flags & O_CREAT))
            return fail(ENOENT);
        // An existing file keeps its bytes unless O_TRUNC is given.
        if (!exists || (flags & O_TRUNC))
            files[path].clear();
        return add({path, 0, false});
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override
    {
        OpenFile* file = find(fd);
        if (!file || file->directory)
            return fail(EBADF);
        const std::string& bytes = files[file->path];
        // The inner min keeps the unsigned subtraction from wrapping if the file is now shorter
        // than the position. With 10 bytes, position 8 and size 4, count is 2; at position 10 it
        // is 0, which means end of file.
        const std::size_t count = std::min(size, bytes.size() - std::min(bytes.size(), file->position));
        std::memcpy(buffer, bytes.data() + file->position, count);
        file->position += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override
    {
        OpenFile* file = find(fd);
        if (!file || file->directory)
            return fail(EBADF);
        // Bytes go to the end of the file whatever the position, which write neither reads nor
        // moves.
        files[file->path].append(static_cast<const char*>(buffer), size);
        return static_cast<ssize_t>(size);
    }
    int fstat(int fd, struct stat* status) override
    {
        OpenFile* file = find(fd);
        if (!file)
            return fail(EBADF);
        *status = {};
        status->st_mode = file->directory ? S_IFDIR : S_IFREG;
        status->st_size = file->directory ? 0 : static_cast<off_t>(files[file->path].size());
        return 0;
    }
    int stat(const char* path, struct stat* status) override
    {
        const auto found = files.find(path);
        if (found == files.end())
            return fail(ENOENT);
        *status = {};
        status->st_mode = S_IFREG | 0644;
        status->st_size = static_cast<off_t>(found->second.size());
        return 0;
    }
    int fchmod(int fd, mode_t) override { return find(fd) ? 0 : fail(EBADF); }
    int fsync(int fd) override { return find(fd) ? 0 : fail(EBADF); }
    int close(int fd) override { return open_.erase(fd) ? 0 : fail(EBADF); }
    int rename(const char* from, const char* to) override
    {
        const auto found = files.find(from);
        if (found == files.end())
            return fail(ENOENT);
        // The bytes are taken out before the erase destroys them; a file already at the target is
        // replaced.
        std::string bytes = std::move(found->second);
        files.erase(found);
        files[to] = std::move(bytes);
        return 0;
    }
    int unlink(const char* path) override { return files.erase(path) ? 0 : fail(ENOENT); }

    // Files still open; none once the channel is closed.
    std::size_t openCount() const { return open_.size(); }

private:
    struct OpenFile {
        std::string path;
        std::size_t position = 0;
        bool directory = false;
    };

    int add(OpenFile file)
    {
        const int fd = nextFd_++;
        open_[fd] = std::move(file);
        return fd;
    }
    OpenFile* find(int fd)
    {
        const auto found = open_.find(fd);
        return found == open_.end() ? nullptr : &found->second;
    }
    static int fail(int error)
    {
        errno = error;
        return -1;
    }

    std::map<int, OpenFile> open_;
    // Starts above the standard streams 0 to 2 and only grows, so a closed descriptor is not
    // handed out again.
    int nextFd_ = 3;
};

}  // namespace xword::testing
