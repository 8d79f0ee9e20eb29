#include "run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <err.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util.h"

// Each run is its own session and process group, whose number is the
// run's process id.  Killing the group until it is empty ends every
// descendant that stayed in it, a fork bomb's too; the judge is the
// subreaper of its runs, so that every orphan of a run is its child, and
// reaped here, and the group can be seen to empty.

// True when path names a regular file that may be executed.
static bool executable(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode) && access(path, X_OK) == 0;
}

// Finds name on PATH as execvp would: into a new string, or null with errno.
static char *findOnPath(const char *name)
{
    const char *path = std::getenv("PATH");
    if (path == nullptr)
        path = "/usr/local/bin:/bin:/usr/bin";
    size_t length = std::strlen(name);
    int why = ENOENT;
    for (const char *dir = path;; dir++) {
        const char *end = std::strchr(dir, ':');
        size_t dirLength = end != nullptr ? static_cast<size_t>(end - dir) : std::strlen(dir);
        // An empty entry is the current folder.
        auto *candidate = static_cast<char *>(emalloc(dirLength + length + 3));
        std::snprintf(candidate, dirLength + length + 3, "%.*s%s%s", static_cast<int>(dirLength),
                      dirLength == 0 ? "." : dir, "/", name);
        if (executable(candidate))
            return candidate;
        if (access(candidate, F_OK) == 0)
            why = EACCES;
        std::free(candidate);
        if (end == nullptr)
            break;
        dir = end;
    }
    errno = why;
    return nullptr;
}

// True when entry is NAME=... for name.
static bool names(const char *entry, const char *name)
{
    size_t n = std::strlen(name);
    return std::strncmp(entry, name, n) == 0 && entry[n] == '=';
}

bool prepareCommand(Command *cmd, char **argv)
{
    *cmd = {.path = nullptr, .argv = argv, .environment = nullptr, .variables = 0};
    if (std::strchr(argv[0], '/') != nullptr) {
        if (!executable(argv[0])) {
            if (access(argv[0], F_OK) == 0)
                errno = EACCES;
            return false;
        }
        cmd->path = argv[0];
    } else {
        cmd->path = findOnPath(argv[0]);
        if (cmd->path == nullptr)
            return false;
    }
    size_t count = 0;
    while (environ[count] != nullptr)
        count++;
    // Room for HOME and TMPDIR and the null.
    cmd->environment = static_cast<char **>(emalloc((count + 3) * sizeof(char *)));
    for (size_t i = 0; i < count; i++) {
        if (!names(environ[i], "HOME") && !names(environ[i], "TMPDIR"))
            cmd->environment[cmd->variables++] = environ[i];
    }
    cmd->environment[cmd->variables] = nullptr;
    return true;
}

void releaseCommand(Command *cmd)
{
    if (cmd->path != cmd->argv[0])
        std::free(const_cast<char *>(cmd->path));
    std::free(cmd->environment);
    cmd->path = nullptr;
    cmd->environment = nullptr;
}

void resetOutcome(RunOutcome *outcome)
{
    clearBytes(&outcome->out);
    clearBytes(&outcome->err);
    outcome->errLength = 0;
    outcome->outCut = outcome->timedOut = false;
    outcome->status = outcome->signal = 0;
    outcome->seconds = 0;
}

void releaseOutcome(RunOutcome *outcome)
{
    freeBytes(&outcome->out);
    freeBytes(&outcome->err);
}

// A copy of arg with each "{}" replaced by path.
static char *placeInput(const char *arg, const char *path)
{
    Bytes b = {.data = nullptr, .length = 0, .room = 0};
    for (const char *s = arg; *s != '\0'; s++) {
        if (s[0] == '{' && s[1] == '}') {
            addString(&b, path);
            s++;
        } else {
            addByte(&b, *s);
        }
    }
    addByte(&b, '\0');
    return b.data;
}

// Writes all of bytes to a new file at path; false with errno.
static bool writeFile(const char *path, const Bytes *bytes)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < bytes->length) {
        ssize_t n = write(fd, bytes->data + done, bytes->length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            int why = errno;
            close(fd);
            errno = why;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return close(fd) == 0;
}

// The child's side of a start: its own session, the input as standard
// input, the pipes as standard output and error, the data limit, signals
// as a fresh process has them; then the program.  Only calls that are
// safe after fork.  A failed exec sends its errno back through report.
[[noreturn]] static void becomeProgram(const Command *cmd, char **argv, char **env, int input, int out, int err,
                                       int report, const RunLimits *limits)
{
    sigset_t none;
    sigemptyset(&none);
    signal(SIGPIPE, SIG_DFL);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    setsid();
    if (limits->dataBytes != 0) {
        struct rlimit data;
        if (getrlimit(RLIMIT_DATA, &data) == 0) {
            if (data.rlim_max == RLIM_INFINITY || data.rlim_max > limits->dataBytes)
                data.rlim_max = limits->dataBytes;
            data.rlim_cur = data.rlim_max;
            setrlimit(RLIMIT_DATA, &data);
        }
    }
    if (dup2(input, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
        _exit(127);
    execve(cmd->path, argv, env);
    int why = errno;
    (void)!write(report, &why, sizeof why);
    _exit(127);
}

// Closes fd unless it is -1, and makes it -1.
static void closeFd(int *fd)
{
    if (*fd >= 0)
        close(*fd);
    *fd = -1;
}

// Everything a start opens, so that each failure can close what was open.
struct StartFiles {
    int input;
    int out[2], err[2], report[2];
};

static void closeStartFiles(StartFiles *f)
{
    closeFd(&f->input);
    int *pairs[] = {f->out, f->err, f->report};
    for (int *pair : pairs) {
        closeFd(&pair[0]);
        closeFd(&pair[1]);
    }
}

// Makes the run's folder, its home and its input file, and opens the
// input and the pipes; false after saying why.
static bool openStartFiles(Run *run, const Bytes *input, char *home, char *path, StartFiles *f)
{
    std::snprintf(home, PATH_MAX, "%s/home", run->folder);
    std::snprintf(path, PATH_MAX, "%s/input", run->folder);
    if (mkdir(run->folder, 0700) != 0) {
        warn("%s", run->folder);
        return false;
    }
    if (mkdir(home, 0700) != 0 || !writeFile(path, input)) {
        warn("%s", run->folder);
        return false;
    }
    f->input = open(path, O_RDONLY | O_CLOEXEC);
    if (f->input < 0 || pipe2(f->out, O_CLOEXEC) != 0 || pipe2(f->err, O_CLOEXEC) != 0 ||
        pipe2(f->report, O_CLOEXEC) != 0) {
        warn("%s", run->folder);
        return false;
    }
    return true;
}

// Waits for the exec of the child run->pid: true when the program runs;
// otherwise says why and reaps the child.
static bool execWent(Run *run, const Command *cmd, int report)
{
    int why = 0;
    ssize_t n;
    do
        n = read(report, &why, sizeof why);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return true;
    errno = why;
    warn("%s", cmd->argv[0]);
    while (waitpid(run->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return false;
}

bool startRun(Run *run, const Command *cmd, const char *folder, const Bytes *input, const RunLimits *limits)
{
    std::snprintf(run->folder, sizeof run->folder, "%s", folder);
    run->pid = -1;
    run->pidfd = run->outFd = run->errFd = -1;
    run->limit = limits->seconds;
    resetOutcome(&run->outcome);
    StartFiles f = {.input = -1, .out = {-1, -1}, .err = {-1, -1}, .report = {-1, -1}};
    char home[PATH_MAX], path[PATH_MAX];
    if (!openStartFiles(run, input, home, path, &f)) {
        closeStartFiles(&f);
        removeFolder(run->folder);
        return false;
    }

    // Everything the child needs is made before it is forked.
    size_t argc = 0;
    while (cmd->argv[argc] != nullptr)
        argc++;
    auto **argv = static_cast<char **>(emalloc((argc + 1) * sizeof(char *)));
    for (size_t i = 0; i < argc; i++)
        argv[i] = i == 0 ? cmd->argv[0] : placeInput(cmd->argv[i], path);
    argv[argc] = nullptr;
    auto **env = static_cast<char **>(emalloc((cmd->variables + 3) * sizeof(char *)));
    std::memcpy(env, cmd->environment, cmd->variables * sizeof(char *));
    Bytes homeVariable = {.data = nullptr, .length = 0, .room = 0}, tmpVariable = homeVariable;
    addString(&homeVariable, "HOME=");
    addString(&tmpVariable, "TMPDIR=");
    Bytes *variables[] = {&homeVariable, &tmpVariable};
    for (Bytes *v : variables) {
        addString(v, home);
        addByte(v, '\0');
    }
    env[cmd->variables] = homeVariable.data;
    env[cmd->variables + 1] = tmpVariable.data;
    env[cmd->variables + 2] = nullptr;

    clock_gettime(CLOCK_MONOTONIC, &run->started);
    run->pid = fork();
    if (run->pid == 0)
        becomeProgram(cmd, argv, env, f.input, f.out[1], f.err[1], f.report[1], limits);
    int forkError = errno;
    for (size_t i = 1; i < argc; i++)
        std::free(argv[i]);
    std::free(argv);
    std::free(env);
    freeBytes(&homeVariable);
    freeBytes(&tmpVariable);
    closeFd(&f.report[1]);
    bool started = run->pid > 0;
    if (!started) {
        errno = forkError;
        warn("fork");
    }
    if (started)
        started = execWent(run, cmd, f.report[0]);
    if (started) {
        // Debian 12's C library declares pidfd_open for C alone.
        run->pidfd = static_cast<int>(syscall(SYS_pidfd_open, run->pid, 0));
        if (run->pidfd < 0) {
            warn("pidfd_open");
            run->outFd = f.out[0];
            run->errFd = f.err[0];
            f.out[0] = f.err[0] = -1;
            stopRun(run);
            started = false;
        }
    }
    if (started) {
        run->outFd = f.out[0];
        run->errFd = f.err[0];
        f.out[0] = f.err[0] = -1;
        fcntl(run->outFd, F_SETFL, O_NONBLOCK);
        fcntl(run->errFd, F_SETFL, O_NONBLOCK);
    }
    closeStartFiles(&f);
    if (!started)
        removeFolder(run->folder);
    return started;
}

double runSeconds(const Run *run)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - run->started.tv_sec) +
           static_cast<double>(now.tv_nsec - run->started.tv_nsec) / 1e9;
}

// Reads what waits on *fd into kept, keeping at most keep bytes of all;
// counts every byte into *total.  Closes *fd at its end.  True when more
// than keep bytes have come.
static bool readStream(int *fd, Bytes *kept, size_t keep, size_t *total)
{
    char block[65536];
    while (*fd >= 0) {
        ssize_t n = read(*fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            break;
        if (n <= 0) {
            closeFd(fd);
            break;
        }
        auto got = static_cast<size_t>(n);
        if (kept->length < keep)
            addBytes(kept, block, got < keep - kept->length ? got : keep - kept->length);
        *total += got;
        if (*total > keep && keep == OUTPUT_LIMIT)
            return true;
    }
    return *total > keep;
}

// Takes the status of the run's own process from a wait's result.
static void takeStatus(Run *run, const siginfo_t *info)
{
    if (info->si_code == CLD_EXITED) {
        run->outcome.status = info->si_status;
        run->outcome.signal = 0;
    } else {
        run->outcome.signal = info->si_status;
    }
}

// Kills every process of the run's group until none is left, reaping
// those that are the judge's children (the run's own process among them).
static void killGroup(Run *run)
{
    // A process that left the group, and whose children in it are not the
    // judge's, cannot be waited for here: after two seconds the judge
    // stops trying, and says so.
    for (int idle = 0; idle < 2000;) {
        if (kill(-run->pid, SIGKILL) != 0 && errno == ESRCH)
            return;
        siginfo_t info;
        info.si_pid = 0;
        if (waitid(P_PGID, static_cast<id_t>(run->pid), &info, WEXITED) == 0) {
            if (info.si_pid == run->pid)
                takeStatus(run, &info);
            continue;
        }
        if (errno == EINTR)
            continue;
        idle++;
        const timespec pause = {.tv_sec = 0, .tv_nsec = 1000000};
        nanosleep(&pause, nullptr);
    }
    warnx("processes of a run in %s could not be ended", run->folder);
}

// Ends the run: its whole group killed, what its streams still hold read.
static void endRun(Run *run)
{
    killGroup(run);
    run->outcome.seconds = runSeconds(run);
    size_t outTotal = run->outcome.out.length;
    if (!run->outcome.outCut && readStream(&run->outFd, &run->outcome.out, OUTPUT_LIMIT, &outTotal))
        run->outcome.outCut = true;
    readStream(&run->errFd, &run->outcome.err, ERROR_KEPT, &run->outcome.errLength);
    // A descendant that left the session could hold the pipes open: what
    // it writes after the run is not the run's.
    closeFd(&run->outFd);
    closeFd(&run->errFd);
    closeFd(&run->pidfd);
    // The group is empty: its number may now be another's.
    run->pid = -1;
}

bool serviceRun(Run *run, bool out, bool err, bool gone)
{
    if (out) {
        size_t total = run->outcome.out.length;
        if (readStream(&run->outFd, &run->outcome.out, OUTPUT_LIMIT, &total)) {
            run->outcome.outCut = true;
            gone = true;
        }
    }
    if (err)
        readStream(&run->errFd, &run->outcome.err, ERROR_KEPT, &run->outcome.errLength);
    if (!gone && runSeconds(run) >= run->limit) {
        run->outcome.timedOut = true;
        gone = true;
    }
    if (gone)
        endRun(run);
    return gone;
}

void stopRun(Run *run)
{
    if (run->pid > 0)
        endRun(run);
}

// Removes one entry of a folder being removed, its contents first.
static int removeEntry(const char *path, const struct stat *st, int type, struct FTW *ftw)
{
    (void)st;
    (void)type;
    (void)ftw;
    return remove(path) == 0 ? 0 : -1;
}

bool removeFolder(const char *folder)
{
    if (nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0 && errno != ENOENT) {
        warn("cannot remove %s", folder);
        return false;
    }
    return true;
}

bool removeRunFolder(const Run *run)
{
    return removeFolder(run->folder);
}
