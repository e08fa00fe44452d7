/*
 * Runs a program by fork and execv and collects its exit code and error output. The child's
 * standard error goes to a file in a scratch directory, which the parent reads once the child has
 * ended; unlike a pipe, it cannot fill up and block the child.
 */
#include "support/process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace xword::testing {

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingDirectory)
{
    TemporaryDirectory scratch;
    const std::filesystem::path errorFile = scratch.path() / "stderr";

    // These pointers borrow from `program` and `arguments`, and execv needs the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int output = open("/dev/null", O_WRONLY);
        const int error = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A failed setup or execv ends the child with 127, which the caller sees as an ordinary
        // exit code. _exit skips the exit handlers and stream flushing inherited from the tests.
        if (input < 0 || output < 0 || error < 0)
            _exit(127);
        // Comes before execv, so a relative `program` is looked up from the new directory.
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        execv(program.c_str(), argv.data());
        _exit(127);
    }

    ProcessResult result;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    }
    // A child killed by a signal keeps the default -1.
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    std::ifstream errorStream(errorFile);
    std::ostringstream errorText;
    errorText << errorStream.rdbuf();
    result.standardError = errorText.str();
    return result;
}

TemporaryDirectory::TemporaryDirectory()
{
    // mkdtemp overwrites the X's in place, so the string then holds the real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "xword-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace xword::testing
