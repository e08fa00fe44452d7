/*
 * Runs a single text channel as a small state machine: a successful open moves mode_ from Closed
 * to Reading or Writing, and close brings it back. Input is loaded whole at open, so later reads
 * work from memory and need no descriptor. Output goes straight to the temporary file's
 * descriptor, and the first write failure stays in outputFailed_ and outputError_ until close,
 * which then skips the rename. Failures of system calls become the program's own error numbers
 * through errorFromErrno and are reported through trap_.
 */
#include "screen/file_channel.hpp"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "screen/number.hpp"

namespace xword::screen {

// The leading :: in these wrappers picks the POSIX function; without it the name would find the
// member itself and recurse.
int FileSystem::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t FileSystem::write(int fd, const void* buffer, std::size_t size) { return ::write(fd, buffer, size); }
int FileSystem::fstat(int fd, struct stat* status) { return ::fstat(fd, status); }
int FileSystem::stat(const char* path, struct stat* status) { return ::stat(path, status); }
int FileSystem::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystem::fsync(int fd) { return ::fsync(fd); }
int FileSystem::close(int fd) { return ::close(fd); }
int FileSystem::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileSystem::unlink(const char* path) { return ::unlink(path); }

// Built on first use and alive until the program ends, so a channel may keep a pointer to it.
FileSystem& FileSystem::standard()
{
    static FileSystem fileSystem;
    return fileSystem;
}

namespace {

// Reads an open file to its end into `file`, at most `largest` bytes of it.
void readToEnd(FileSystem& fileSystem, int fd, std::size_t largest, RegularFile& file)
{
    for (;;) {
        char buffer[4096];
        const ssize_t count = fileSystem.read(fd, buffer, sizeof buffer);
        // A signal came before any byte was read, so nothing is lost by asking again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            file.failure = RegularFile::Failure::System;
            file.systemError = errno;
            return;
        }
        if (count == 0)
            return;
        file.contents.append(buffer, static_cast<std::size_t>(count));
        // Checked after the append, so contents can briefly exceed the limit by up to one buffer.
        // With a limit of 65536, sixteen full reads reach it exactly and pass; one more byte is
        // refused.
        if (file.contents.size() > largest) {
            file.failure = RegularFile::Failure::TooLarge;
            return;
        }
    }
}

}  // namespace

RegularFile readRegularFile(FileSystem& fileSystem, const char* path, std::size_t largest)
{
    RegularFile file;
    const int fd = fileSystem.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0) {
        file.failure = RegularFile::Failure::System;
        file.systemError = errno;
        return file;
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so the file examined is the one read even if
    // the name is replaced in between.
    if (fileSystem.fstat(fd, &status) != 0) {
        file.failure = RegularFile::Failure::System;
        file.systemError = errno;
    } else if (!S_ISREG(status.st_mode)) {
        file.failure = RegularFile::Failure::NotRegular;
    } else if (static_cast<std::size_t>(status.st_size) > largest) {
        file.failure = RegularFile::Failure::TooLarge;
    } else {
        // The size test above spares reading a file already too big; readToEnd counts again
        // because the file may still grow.
        readToEnd(fileSystem, fd, largest, file);
    }
    // systemError was copied before this call, which may change errno.
    fileSystem.close(fd);
    if (file.failure != RegularFile::Failure::None)
        file.contents.clear();
    return file;
}

FileChannel::FileChannel(ErrorTrap& trap, FileSystem& fileSystem)
    : trap_(trap)
    , fs_(&fileSystem)
{
}

// Output still open here is thrown away and the named file stays as it was; only close puts the
// new lines in place.
FileChannel::~FileChannel()
{
    if (mode_ == Writing)
        discardOutput();
}

// The mode matters only for ENOENT: input lacks the file itself, while output creates its file, so
// what is missing must be a directory on the way.
int FileChannel::errorFromErrno(int error, FileMode mode) const
{
    switch (error) {
    case ENOENT: return mode == FileMode::Input ? kFileNotFound : kPathNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kPermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENAMETOOLONG: return kBadFileName;
    case EISDIR:
    case ELOOP:
    case ENXIO: return kPathFileAccessError;
    default: return kDeviceIoError;
    }
}

// A closed channel counts as a bad number, and one open in the other direction as a bad mode.
bool FileChannel::checkChannel(int channel, State wanted)
{
    if (channel != 1)
        return trap_.fail(kBadFileNameOrNumber);
    if (mode_ == Closed)
        return trap_.fail(kBadFileNameOrNumber);
    if (mode_ != wanted)
        return trap_.fail(kBadFileMode);
    return true;
}

bool FileChannel::open(std::string_view name, int channel, FileMode mode)
{
    if (channel != 1)
        return trap_.fail(kBadFileNameOrNumber);
    if (mode_ != Closed)
        return trap_.fail(kFileAlreadyOpen);
    // A NUL would end the name early in the system call, so "A", NUL, "B" would open "A".
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return trap_.fail(kBadFileName);
    const std::string path(name);
    return mode == FileMode::Input ? openForReading(path) : openForWriting(path);
}

// Reads the whole file at `path` into the channel, if it is a regular file of
// a sane size.
bool FileChannel::openForReading(const std::string& path)
{
    RegularFile file = readRegularFile(*fs_, path.c_str(), kMaxInputBytes);
    switch (file.failure) {
    case RegularFile::Failure::None:
        break;
    case RegularFile::Failure::System:
        return trap_.fail(errorFromErrno(file.systemError, FileMode::Input));
    case RegularFile::Failure::NotRegular:
    case RegularFile::Failure::TooLarge:
        return trap_.fail(kPathFileAccessError);
    }
    // The state changes only after a complete read, so a failed open leaves the channel Closed.
    input_ = TextInput(std::move(file.contents));
    mode_ = Reading;
    return true;
}

// The new file replaces the old one with the old one's permissions, but can
// always be read back and written again by its owner. Only a file of the
// saving user's own hands its permissions on: a save that is a link to
// another user's file (which may be open to all) gets the default ones, as
// a first save does, those the creation gave under the user's umask.
void FileChannel::keepPermissionsOf(const std::string& path, int fd)
{
    struct stat previous {};
    struct stat fresh {};
    if (fs_->stat(path.c_str(), &previous) != 0 || !S_ISREG(previous.st_mode))
        return;
    // The fresh file's owner stands for the saving user in this comparison.
    if (fs_->fstat(fd, &fresh) != 0 || previous.st_uid != fresh.st_uid)
        return;
    // The mask drops the set-id and sticky bits. An old mode of 0444 becomes 0644, and 04755
    // becomes 0755.
    fs_->fchmod(fd, (previous.st_mode & 0777) | S_IRUSR | S_IWUSR);
}

// Opens a fresh temporary file beside `path` for the lines that close puts
// in its place.
bool FileChannel::openForWriting(const std::string& path)
{
    static std::mt19937 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Staying in the target's directory keeps both names on one file system, which rename
        // needs. For "A.TXT", process 42 and number 7 this gives "A.TXT.tmp-42-7".
        const std::string candidate = path + std::string(kTemporaryNameMark) + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
        const int fd = fs_->open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // O_EXCL refuses a name that exists, even as a link; only that case is worth another
        // number.
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return trap_.fail(errorFromErrno(errno, FileMode::Output));
        keepPermissionsOf(path, fd);
        outputFd_ = fd;
        outputFailed_ = false;
        outputError_ = 0;
        targetPath_ = path;
        temporaryPath_ = candidate;
        mode_ = Writing;
        return true;
    }
    return trap_.fail(kPathFileAccessError);
}

bool FileChannel::writeBytes(std::string_view bytes)
{
    // After one failure nothing more is written, since later bytes would follow a gap; each
    // further call reports the first error again.
    if (outputFailed_)
        return trap_.fail(outputError_);
    while (!bytes.empty()) {
        const ssize_t count = fs_->write(outputFd_, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        // A zero count for a non-empty request is treated as a full disk; retrying it could loop
        // forever.
        if (count <= 0) {
            outputFailed_ = true;
            outputError_ = count < 0 ? errorFromErrno(errno, FileMode::Output) : kDiskFull;
            return trap_.fail(outputError_);
        }
        // A write may take only part: if 4 of 10 bytes went out, the next round sends the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool FileChannel::writeLine(int channel, std::string_view text)
{
    if (!checkChannel(channel, Writing))
        return false;
    std::string line(text);
    line += "\r\n";
    return writeBytes(line);
}

bool FileChannel::writeText(int channel, std::string_view text)
{
    if (!checkChannel(channel, Writing))
        return false;
    return writeBytes(text);
}

bool FileChannel::writeNumberLine(int channel, int value)
{
    if (!checkChannel(channel, Writing))
        return false;
    const std::optional<std::string> text = formatNumber(value);
    // Nothing has been written yet and outputFailed_ stays clear, so the channel remains usable
    // and close can still replace the file.
    if (!text)
        return trap_.fail(kOverflow);
    return writeBytes(*text + "\r\n");
}

bool FileChannel::readLine(int channel, std::string& line)
{
    if (!checkChannel(channel, Reading))
        return false;
    std::optional<std::string> result = input_.readLine();
    // The caller's line is left untouched when no line remains.
    if (!result)
        return trap_.fail(kInputPastEndOfFile);
    line = std::move(*result);
    return true;
}

bool FileChannel::readNumber(int channel, int& value)
{
    if (!checkChannel(channel, Reading))
        return false;
    const int error = input_.readNumber(value);
    return error == 0 || trap_.fail(error);
}

bool FileChannel::readRest(int channel, std::string& bytes)
{
    if (!checkChannel(channel, Reading))
        return false;
    bytes = input_.readRest();
    return true;
}

// Also called from close after the descriptor is gone; the -1 there prevents a second close, which
// could hit a descriptor reused elsewhere.
void FileChannel::discardOutput()
{
    if (outputFd_ >= 0)
        fs_->close(outputFd_);
    fs_->unlink(temporaryPath_.c_str());
    outputFd_ = -1;
    temporaryPath_.clear();
    mode_ = Closed;
}

bool FileChannel::close(int channel)
{
    if (channel != 1)
        return trap_.fail(kBadFileNameOrNumber);
    if (mode_ == Closed)
        return true;
    if (mode_ == Reading) {
        input_ = TextInput();
        mode_ = Closed;
        return true;
    }

    // The earliest error wins: after a failed write the flush and the rename are both skipped, but
    // the descriptor is still closed.
    int error = outputFailed_ ? outputError_ : 0;
    // Flushing comes before the rename so that the name never points to data that has not reached
    // the disk.
    if (error == 0 && fs_->fsync(outputFd_) != 0)
        error = errorFromErrno(errno, FileMode::Output);
    const int fd = outputFd_;
    // Cleared before the close, so discardOutput cannot close the same number again if a step
    // fails.
    outputFd_ = -1;
    if (fs_->close(fd) != 0 && error == 0)
        error = errorFromErrno(errno, FileMode::Output);
    if (error == 0 && fs_->rename(temporaryPath_.c_str(), targetPath_.c_str()) != 0)
        error = errorFromErrno(errno, FileMode::Output);
    if (error != 0) {
        // This also sets the state to Closed, so the channel can be opened again after a failed
        // close.
        discardOutput();
        return trap_.fail(error);
    }

    // Make the rename itself durable; the new file is complete either way.
    const std::size_t slash = targetPath_.rfind('/');
    // "DOCS/A.TXT" gives "DOCS/", "/A.TXT" gives "/", and a bare "A.TXT" gives ".".
    const std::string directory = slash == std::string::npos ? "." : targetPath_.substr(0, slash + 1);
    const int directoryFd = fs_->open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (directoryFd >= 0) {
        fs_->fsync(directoryFd);
        fs_->close(directoryFd);
    }
    temporaryPath_.clear();
    mode_ = Closed;
    return true;
}

// Unlike the destructor, this completes pending output and replaces the file; a failure is
// reported only through trap_, as the result is dropped.
void FileChannel::closeAll()
{
    if (mode_ != Closed)
        close(1);
}

}  // namespace xword::screen
