/*
 * Turns a fatal signal or an unhandled exception into a report file and starts a second process to
 * show it. install() prepares the strings, argument list and alternate stack beforehand, because a
 * signal handler in a crashed process must not allocate. Both handlers pass through the handling
 * flag, so one crash gives one report, then write it, launch the command and let the process die.
 * In the new process crashDialogReport() finds the report's path among the arguments.
 */
#include "platform/CrashGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#include <cxxabi.h>

// The link between both processes: install() puts it just before the report path, and
// crashDialogReport() searches for it.
const char *const CrashGuard::dialogArgument = "--crash-dialog";

namespace {

const int fatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// Everything the handlers use, prepared before any crash.
struct Prepared
{
    std::string reportPrefix;          // "<folder>/crash-"
    std::string program;
    // argv points into these strings, so the vector must not change once argv is filled.
    std::vector<std::string> arguments;
    std::vector<char *> argv;          // program, arguments, "--crash-dialog", report, null
    // A fixed buffer, so the path can be built without allocating; an empty string means there is
    // no report.
    char reportPath[4096] = {};
    std::string version;
};

Prepared *prepared = nullptr;
std::terminate_handler previousTerminate = nullptr;
// Only the caller whose exchange returns 0 writes a report; a crash during that work finds 1 and
// goes on to end the process.
std::atomic<int> handling{0};
// Tells a repeated install() that onTerminate is already in place.
bool installed = false;

// After a stack overflow the normal stack has no room left for a handler.
alignas(16) char alternateStack[64 * 1024];

// Async-signal-safe text helpers.
size_t appendText(char *buffer, size_t used, size_t size, const char *text)
{
    // One byte is kept for the terminator: with size 8 at most 7 characters fit and the rest is
    // cut. The returned length is where the next append starts.
    while (*text && used + 1 < size)
        buffer[used++] = *text++;
    buffer[used] = '\0';
    return used;
}

size_t appendNumber(char *buffer, size_t used, size_t size, unsigned long long value)
{
    char digits[24];
    int n = 0;
    // The do loop makes 0 give one digit. Digits come out last first, so 305 is stored as 5, 0, 3
    // and copied backwards; the largest 64-bit value needs 20 of the 24 places.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value && n < 23);
    while (n > 0 && used + 1 < size)
        buffer[used++] = digits[--n];
    buffer[used] = '\0';
    return used;
}

void writeAll(int fd, const char *text, size_t length)
{
    while (length > 0) {
        // write() may take only part of the text, so the rest is sent again; an error or a zero
        // result gives up, as nobody could be told.
        const ssize_t n = ::write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void writeText(int fd, const char *text)
{
    writeAll(fd, text, std::strlen(text));
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGBUS: return "SIGBUS";
    default: return "signal";
    }
}

// Writes the report; leaves its path in prepared->reportPath (empty on failure).
void writeReport(int sig, const char *exceptionText)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char *path = prepared->reportPath;
    const size_t size = sizeof prepared->reportPath;
    // Time and process id keep reports apart: second 1000 in process 42 gives
    // "<folder>/crash-1000-42.dmp".
    size_t used = appendText(path, 0, size, prepared->reportPrefix.c_str());
    used = appendNumber(path, used, size, static_cast<unsigned long long>(now.tv_sec));
    used = appendText(path, used, size, "-");
    used = appendNumber(path, used, size, static_cast<unsigned long long>(::getpid()));
    appendText(path, used, size, ".dmp");

    // Mode 0600 lets only the user read the report, and O_CLOEXEC closes it in a newly started
    // program.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        // The empty path tells launchCrashCommand that there is nothing to show.
        path[0] = '\0';
        return;
    }
    char line[128];
    writeText(fd, "Domora crash report\nversion: ");
    writeText(fd, prepared->version.c_str());
    writeText(fd, "\npid: ");
    appendNumber(line, 0, sizeof line, static_cast<unsigned long long>(::getpid()));
    writeText(fd, line);
    writeText(fd, "\ntime: ");
    appendNumber(line, 0, sizeof line, static_cast<unsigned long long>(now.tv_sec));
    writeText(fd, line);
    if (exceptionText) {
        writeText(fd, "\nreason: unhandled exception\nexception: ");
        writeText(fd, exceptionText);
    } else {
        writeText(fd, "\nreason: signal ");
        appendNumber(line, 0, sizeof line, static_cast<unsigned long long>(sig));
        writeText(fd, line);
        writeText(fd, " (");
        writeText(fd, signalName(sig));
        writeText(fd, ")");
    }
    writeText(fd, "\nbacktrace:\n");
    void *frames[64];
    const int count = backtrace(frames, 64);
    // Writes straight to the descriptor, where backtrace_symbols() would call malloc.
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

// Starts the crash command in a new process; the parent does not wait.
void launchCrashCommand()
{
    if (prepared->reportPath[0] == '\0' || prepared->program.empty())
        return;
    // The last entry is the closing null, so the report's place is the one before it: with one
    // extra argument argv has 5 entries and the path goes to index 3.
    prepared->argv[prepared->argv.size() - 2] = prepared->reportPath;
    // _Fork skips the fork handlers (malloc locks among them), which a
    // process that crashed inside malloc could never get through.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    const pid_t child = ::_Fork();
#else
    const pid_t child = ::fork();
#endif
    // The parent returns here, and so does a failed fork with -1, so that the handler can end the
    // process.
    if (child != 0)
        return;
    // The new program must not inherit the blocked crash signal, nor open
    // descriptors of the crashed process.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Starts at 3 to leave standard input, output and error open.
    for (int fd = 3; fd < 1024; ++fd)
        ::close(fd);
    // Detach from the crashed process's session so the dialog outlives it.
    ::setsid();
    ::execv(prepared->program.c_str(), prepared->argv.data());
    ::_exit(127);
}

void onFatalSignal(int sig)
{
    // The flag is taken before any work, so a fault inside the report code cannot start a second
    // report.
    if (handling.exchange(1) == 0 && prepared) {
        writeReport(sig, nullptr);
        launchCrashCommand();
    }
    // End with the original signal, so the exit status and a core dump tell
    // what happened.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The runtime calls this as ordinary code and not from a signal, which is why it may use
// std::string and throw again.
void onTerminate()
{
    if (handling.exchange(1) == 0 && prepared) {
        std::string text = "unknown";
        if (std::exception_ptr current = std::current_exception()) {
            try {
                // Throwing it again is the way to reach the type and text behind an exception_ptr.
                std::rethrow_exception(current);
            } catch (const std::exception &e) {
                text = std::string(typeid(e).name()) + ": " + e.what();
                int status = 0;
                // The text set above stays if demangling fails; otherwise "St13runtime_error: x"
                // becomes "std::runtime_error: x". The returned buffer comes from malloc, hence
                // free().
                if (char *demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status)) {
                    text = std::string(demangled) + ": " + e.what();
                    std::free(demangled);
                }
            } catch (...) {
                text = "not a std::exception";
            }
        } else {
            // Reached, for example, when a std::thread is destroyed while still joinable.
            text = "std::terminate without an exception";
        }
        writeReport(SIGABRT, text.c_str());
        launchCrashCommand();
    }
    ::signal(SIGABRT, SIG_DFL);
    // With the default action restored, abort ends the process without entering onFatalSignal.
    std::abort();
}

} // namespace

// Returns false before changing any handler when the folder cannot be made or the command has no
// absolute path. A further call replaces the prepared data and arms the guard again.
bool CrashGuard::install(const QString &reportFolder, const QString &program, const QStringList &arguments)
{
    if (reportFolder.isEmpty() || !QDir().mkpath(reportFolder))
        return false;
    QString command = program;
    if (command.isEmpty()) {
        // Without a given program the crash command is this executable itself.
        command = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        if (command.isEmpty() && QCoreApplication::instance())
            command = QCoreApplication::applicationFilePath();
    }
    // execv does not search PATH, and a relative path would depend on the working directory at the
    // time of the crash.
    if (!QFileInfo(command).isAbsolute())
        return false;

    auto *next = new Prepared;
    next->reportPrefix = QFile::encodeName(QDir(reportFolder).absolutePath() + QStringLiteral("/crash-")).toStdString();
    next->program = QFile::encodeName(command).toStdString();
    next->version = QCoreApplication::applicationVersion().toStdString();
    next->arguments.push_back(next->program);
    for (const QString &argument : arguments)
        next->arguments.push_back(argument.toLocal8Bit().toStdString());
    next->arguments.push_back(dialogArgument);
    // Runs only after the last argument is added: growing the vector moves the strings, and
    // pointers to short ones would then dangle.
    for (std::string &argument : next->arguments)
        next->argv.push_back(&argument[0]);
    next->argv.push_back(nullptr);   // the report path, filled in at the crash
    next->argv.push_back(nullptr);

    // backtrace() loads its unwinder on first use; do that now, not in a handler.
    void *frames[2];
    backtrace(frames, 2);

    Prepared *old = prepared;
    // The new data is in place before the old is deleted, so prepared is not left pointing at
    // freed memory.
    prepared = next;
    delete old;

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // An alternate stack belongs to the thread that registers it, here the caller of install().
    sigaltstack(&stack, nullptr);

    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_ONSTACK makes the handler use the alternate stack registered above.
    action.sa_flags = SA_ONSTACK;
    for (int sig : fatalSignals)
        sigaction(sig, &action, nullptr);
    // A second call would otherwise save onTerminate as its own predecessor, and uninstall() would
    // put it back.
    if (!installed)
        previousTerminate = std::set_terminate(onTerminate);
    installed = true;
    handling = 0;
    return true;
}

// Gives the signals their default action, not an earlier handler, and restores the earlier
// terminate handler. The prepared data stays for the next install() to replace.
void CrashGuard::uninstall()
{
    if (!installed)
        return;
    for (int sig : fatalSignals)
        ::signal(sig, SIG_DFL);
    std::set_terminate(previousTerminate);
    installed = false;
}

bool CrashGuard::isInstalled()
{
    return installed;
}

QString CrashGuard::crashDialogReport(const QStringList &arguments)
{
    const int at = arguments.indexOf(QLatin1String(dialogArgument));
    // Index 0 is the program's name and -1 means absent, so both give an empty result, as does the
    // flag with nothing after it. For "app --crash-dialog r.dmp" at is 1 and element 2 is
    // returned.
    if (at < 1 || at + 1 >= arguments.size())
        return QString();
    return arguments.at(at + 1);
}

// Works on main()'s raw arguments, so it can be asked before an application object exists.
QString CrashGuard::crashDialogReport(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return crashDialogReport(arguments);
}
