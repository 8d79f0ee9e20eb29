// Runs COMMAND with standard output to /dev/null and prints two numbers:
// the processor seconds COMMAND spent itself, and those its children spent
// (the ones it waited for).  The judge's own work is the first, apart from
// what starting its runs costs it; wall time cannot tell that apart from
// waiting on a busy machine.
//   cpu_split COMMAND [ARG]...
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

// Reads utime, stime, cutime and cstime, in seconds, from the stat file of
// the process pid, which has ended and not been reaped.
static bool readTimes(pid_t pid, double times[4])
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE *f = std::fopen(path, "r");
    if (f == nullptr)
        return false;
    char line[4096];
    bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    // The command's name may hold spaces and parentheses: fields are counted
    // from the last ')'.
    const char *p = read ? std::strrchr(line, ')') : nullptr;
    if (p == nullptr)
        return false;
    unsigned long long t[4];
    if (std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %llu %llu", &t[0], &t[1], &t[2],
                    &t[3]) != 4)
        return false;
    const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
    for (int i = 0; i < 4; i++)
        times[i] = static_cast<double>(t[i]) / tick;
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: cpu_split COMMAND [ARG]...\n");
        return 2;
    }
    pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, STDOUT_FILENO) < 0)
            _exit(127);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    // Waited for without reaping, so that its times are still there to read.
    siginfo_t info;
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
        if (errno != EINTR) {
            std::perror("waitid");
            return 2;
        }
    }
    double t[4];
    bool read = readTimes(pid, t);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!read) {
        std::fprintf(stderr, "cpu_split: cannot read the times of %s\n", argv[1]);
        return 2;
    }
    std::printf("%.3f %.3f\n", t[0] + t[1], t[2] + t[3]);
    return 0;
}
