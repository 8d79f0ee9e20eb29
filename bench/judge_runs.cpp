// Starts COMMAND RUNS times one after another as the judge starts a run (a
// folder with the input file and a home, a session of its own, pipes read
// until it ends, its group killed, the folder removed), on the input
// "hello\n", and prints the median seconds a run takes from start to
// removal: what a run costs the judge besides its own work on a case.
//   judge_runs RUNS COMMAND [ARG]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include <vector>

#include "run.h"

static double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

int main(int argc, char **argv)
{
    int runs = argc < 3 ? 0 : std::atoi(argv[1]);
    if (runs < 1) {
        std::fprintf(stderr, "usage: judge_runs RUNS COMMAND [ARG]...\n");
        return 2;
    }
    Command cmd;
    if (!prepareCommand(&cmd, argv + 2)) {
        std::perror(argv[2]);
        return 2;
    }
    char work[] = "/tmp/judge-runs-XXXXXX";
    if (mkdtemp(work) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    Bytes input = {nullptr, 0, 0};
    addString(&input, "hello\n");
    const RunLimits limits = {.seconds = 10, .dataBytes = 1024u << 20};
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        char folder[PATH_MAX];
        std::snprintf(folder, sizeof folder, "%s/%d", work, i);
        Run run = {};
        double start = now();
        if (!startRun(&run, &cmd, folder, &input, &limits))
            return 2;
        for (bool over = false; !over;) {
            pollfd fds[3] = {{run.outFd, POLLIN, 0}, {run.errFd, POLLIN, 0}, {run.pidfd, POLLIN, 0}};
            poll(fds, 3, 100);
            over = serviceRun(&run, fds[0].revents != 0, fds[1].revents != 0, fds[2].revents != 0);
        }
        removeRunFolder(&run);
        times.push_back(now() - start);
        releaseOutcome(&run.outcome);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.6f\n", times[times.size() / 2]);
    removeFolder(work);
    freeBytes(&input);
    releaseCommand(&cmd);
    return 0;
}
