#pragma once
// A file system that fails one chosen step of reading or writing the save
// file, the way a full disk, a dying disk or a locked directory would.

#include <fcntl.h>

#include <cerrno>

#include "screen/file_channel.hpp"

namespace xword::testing {

enum class FileStep {
    OpenForReading,  // the open of an existing file
    Read,
    Create,          // the open that creates the temporary file
    Write,           // every write
    ShortWrite,      // the first write stores half its bytes, then every write fails
    Flush,           // the fsync of the file written
    Close,           // the close of the file written (it is closed all the same)
    Rename,
};

class FaultyFileSystem : public screen::FileSystem {
public:
    FaultyFileSystem(FileStep step, int error)
        : step_(step)
        , error_(error)
    {
    }

    // How many calls were made to fail.
    int failures() const { return failures_; }

    int open(const char* path, int flags, mode_t mode) override
    {
        const bool creates = (flags & O_CREAT) != 0;
        if ((creates && step_ == FileStep::Create) || (!creates && !(flags & O_DIRECTORY) && step_ == FileStep::OpenForReading))
            return fail();
        const int fd = FileSystem::open(path, flags, mode);
        if (creates)
            written_ = fd;
        return fd;
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override
    {
        if (step_ == FileStep::Read)
            return fail();
        return FileSystem::read(fd, buffer, size);
    }
    ssize_t write(int fd, const void* buffer, std::size_t size) override
    {
        if (step_ == FileStep::Write || (step_ == FileStep::ShortWrite && wroteHalf_))
            return fail();
        if (step_ == FileStep::ShortWrite) {
            wroteHalf_ = true;
            return FileSystem::write(fd, buffer, size / 2);
        }
        return FileSystem::write(fd, buffer, size);
    }
    int fsync(int fd) override
    {
        if (step_ == FileStep::Flush && fd == written_)
            return fail();
        return FileSystem::fsync(fd);
    }
    int close(int fd) override
    {
        if (step_ == FileStep::Close && fd == written_) {
            FileSystem::close(fd);
            written_ = -1;
            return fail();
        }
        if (fd == written_)
            written_ = -1;
        return FileSystem::close(fd);
    }
    int rename(const char* from, const char* to) override
    {
        if (step_ == FileStep::Rename)
            return fail();
        return FileSystem::rename(from, to);
    }

private:
    int fail()
    {
        ++failures_;
        errno = error_;
        return -1;
    }

    FileStep step_;
    int error_;
    int failures_ = 0;
    int written_ = -1;
    bool wroteHalf_ = false;
};

}  // namespace xword::testing
