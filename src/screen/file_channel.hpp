#pragma once
// The emulated PC's sequential text file: one channel, opened for input or
// for output, with CR LF line ends.
//
// Input reads a regular file of at most kMaxInputBytes. Output never touches
// the named file until the channel is closed: the lines go to a fresh
// temporary file beside it (created exclusively, never through a link), which
// close flushes to disk and renames over the name; it has the old file's
// permissions, and its owner's read and write bits, when the old file is the
// writer's own (else the default ones). A failed step removes the
// temporary file and leaves the old file exactly as it was; close then reports
// the failure too, so a successful close means the file was replaced whole.
//
// All system calls go through a FileSystem, so that tests can fail any step.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

#include "screen/error_trap.hpp"
#include "screen/text_input.hpp"

namespace xword::screen {

// POSIX calls, overridable; each returns what the POSIX call returns and sets errno.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* buffer, std::size_t size);
    virtual int fstat(int fd, struct stat* status);
    virtual int stat(const char* path, struct stat* status);
    virtual int fchmod(int fd, mode_t mode);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);

    static FileSystem& standard();
};

// A whole regular file read at once, or why it was not.
struct RegularFile {
    enum class Failure { None, System, NotRegular, TooLarge };
    std::string contents;
    Failure failure = Failure::None;
    int systemError = 0;  // errno, when failure is System
};

// Reads the regular file at `path`, of at most `largest` bytes, to its end.
// The open does not wait, so a FIFO without a writer is refused instead of
// hanging the caller; a file that grows past `largest` while it is read is
// refused too.
RegularFile readRegularFile(FileSystem& fileSystem, const char* path, std::size_t largest);

// What stands between a file's name and the writer's process id in the name
// of the temporary file written in its place: NAME.tmp-PID-N.
inline constexpr std::string_view kTemporaryNameMark = ".tmp-";

enum class FileMode { Input, Output };

class FileChannel {
public:
    static constexpr std::size_t kMaxInputBytes = 64 * 1024;

    FileChannel(ErrorTrap& trap, FileSystem& fileSystem = FileSystem::standard());
    ~FileChannel();
    FileChannel(const FileChannel&) = delete;
    FileChannel& operator=(const FileChannel&) = delete;

    void setFileSystem(FileSystem& fileSystem) { fs_ = &fileSystem; }

    bool open(std::string_view name, int channel, FileMode mode);
    bool writeLine(int channel, std::string_view text);
    // Writes the text as it stands, with no line end added.
    bool writeText(int channel, std::string_view text);
    bool writeNumberLine(int channel, int value);
    bool readLine(int channel, std::string& line);
    bool readNumber(int channel, int& value);
    // What is left of an input channel's file, all at once.
    bool readRest(int channel, std::string& bytes);
    bool close(int channel);
    // Closes whatever is open, as the end of the program does.
    void closeAll();

    bool isOpen() const { return mode_ != Closed; }
    // The temporary file of an output channel, while one is open.
    const std::string& temporaryPath() const { return temporaryPath_; }

private:
    enum State { Closed, Reading, Writing };

    bool checkChannel(int channel, State wanted);
    bool openForReading(const std::string& path);
    bool openForWriting(const std::string& path);
    void keepPermissionsOf(const std::string& path, int fd);
    bool writeBytes(std::string_view bytes);
    void discardOutput();
    int errorFromErrno(int error, FileMode mode) const;

    ErrorTrap& trap_;
    FileSystem* fs_;
    State mode_ = Closed;

    TextInput input_;

    int outputFd_ = -1;
    bool outputFailed_ = false;
    int outputError_ = 0;
    std::string targetPath_;
    std::string temporaryPath_;
};

}  // namespace xword::screen
