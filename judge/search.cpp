#include "search.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <err.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include "util.h"

Failure classify(judged_program program, const Bytes *input, const Bytes *expected, const RunOutcome *outcome)
{
    // What stopped a run comes before what it wrote.
    if (outcome->timedOut)
        return {.kind = FAIL_TIME, .detail = 0};
    if (outcome->outCut)
        return {.kind = FAIL_OUTPUT, .detail = 0};
    if (outcome->signal != 0)
        return {.kind = FAIL_SIGNAL, .detail = outcome->signal};
    if (outcome->status != 0)
        return {.kind = FAIL_STATUS, .detail = outcome->status};
    if (sameBytes(&outcome->out, expected))
        return {.kind = FAIL_NONE, .detail = 0};
    int rule = rule_broken(program, input->data, input->length, outcome->out.data, outcome->out.length, nullptr);
    return {.kind = FAIL_WRONG, .detail = rule > 0 ? rule : -1};
}

bool failsAlike(const Failure *a, const Failure *b)
{
    if (a->kind != b->kind)
        return false;
    return a->detail == b->detail || (a->kind == FAIL_WRONG && a->detail < 0);
}

bool answerProbe(judged_program program, Probe *probe)
{
    // The exact answer is read from a file, as a program reads its input.
    int fd = memfd_create("judge-case", MFD_CLOEXEC);
    if (fd < 0) {
        warn("memfd_create");
        return false;
    }
    bool made = true;
    for (size_t done = 0; made && done < probe->input.length;) {
        ssize_t n = write(fd, probe->input.data + done, probe->input.length - done);
        made = n > 0;
        done += made ? static_cast<size_t>(n) : 0;
    }
    char *answer = nullptr;
    size_t length = 0;
    FILE *out = made && lseek(fd, 0, SEEK_SET) == 0 ? open_memstream(&answer, &length) : nullptr;
    made = out != nullptr && exact_answer(program, fd, out);
    if (out != nullptr && std::fclose(out) != 0)
        made = false;
    close(fd);
    if (!made) {
        warn("the exact answer");
        std::free(answer);
        return false;
    }
    clearBytes(&probe->expected);
    addBytes(&probe->expected, answer, length);
    std::free(answer);
    return true;
}

void releaseProbe(Probe *probe)
{
    freeBytes(&probe->input);
    freeBytes(&probe->expected);
}

void releaseFound(Found *found)
{
    releaseProbe(&found->probe);
    releaseOutcome(&found->outcome);
}

// A run under way and the probe it runs.
struct Slot {
    bool busy;
    size_t index;
    Run run;
    Probe probe;
};

// The state of one search.
struct Search {
    Judge *j;
    const ProbeSource *source;
    Slot *slots;
    size_t next; // the index of the next probe to make
    bool ended;  // the source has no more probes
    size_t best; // the index of the first sought run so far, or SIZE_MAX
};

// Stops and clears every busy slot whose index is after s->best.
static bool stopAfter(Search *s, size_t after)
{
    bool removed = true;
    for (size_t i = 0; i < s->j->jobs; i++) {
        Slot *slot = &s->slots[i];
        if (slot->busy && slot->index > after) {
            stopRun(&slot->run);
            removed = removeRunFolder(&slot->run) && removed;
            slot->busy = false;
        }
    }
    return removed;
}

// Starts probes in free slots while there are probes before the best.
static search_end fill(Search *s)
{
    size_t i = 0;
    while (i < s->j->jobs && !s->ended && s->next < s->best) {
        Slot *slot = &s->slots[i];
        if (slot->busy) {
            i++;
            continue;
        }
        int made = s->source->make(s->source->context, s->next, &slot->probe);
        if (made == PROBE_TROUBLE)
            return SEARCH_TROUBLE;
        if (made == PROBE_NONE) {
            s->ended = true;
            break;
        }
        if (made == PROBE_KNOWN) {
            // Not sought, and no run needed to know it: the slot stays free.
            s->next++;
            continue;
        }
        char folder[PATH_MAX];
        std::snprintf(folder, sizeof folder, "%s/%llu", s->j->work, static_cast<unsigned long long>(s->j->started++));
        if (!startRun(&slot->run, &s->j->command, folder, &slot->probe.input, &s->j->limits))
            return SEARCH_TROUBLE;
        slot->busy = true;
        slot->index = s->next++;
    }
    return SEARCH_FOUND;
}

// Writes the progress line, where there is one.
static void showProgress(const Search *s)
{
    if (s->j->progress) {
        std::fprintf(stderr, "\r\033[Kjudge: %s %zu", s->j->phase, s->next);
        std::fflush(stderr);
    }
}

// Reaps the judge's children that ended outside any run's group: a
// descendant that left its run's session is the subreaper's child once its
// parent ends, and no group kill waits for it.  A run's own process, ended
// and not yet taken, is left to its run; those after it wait for the next
// call.
static void reapStrays(const Search *s)
{
    for (;;) {
        siginfo_t info;
        info.si_pid = 0;
        if (waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == 0)
            return;
        for (size_t i = 0; i < s->j->jobs; i++) {
            if (s->slots[i].busy && s->slots[i].run.pid == info.si_pid)
                return;
        }
        if (waitpid(info.si_pid, nullptr, WNOHANG) <= 0)
            return;
    }
}

// Takes the result of a slot whose run is over; false after saying why
// its folder could not be removed.
static bool conclude(Search *s, Slot *slot, Found *found)
{
    slot->busy = false;
    bool removed = removeRunFolder(&slot->run);
    Failure f = classify(s->j->program, &slot->probe.input, &slot->probe.expected, &slot->run.outcome);
    if (f.kind == FAIL_NONE && slot->run.outcome.seconds > s->j->slowestPass)
        s->j->slowestPass = slot->run.outcome.seconds;
    bool wanted = s->source->wanted(s->source->context, &f);
    if (!wanted && s->source->unwanted != nullptr)
        s->source->unwanted(s->source->context, &slot->probe);
    if (slot->index < s->best && wanted) {
        s->best = slot->index;
        // The slot's buffers and found's change places: neither is copied.
        Probe p = found->probe;
        RunOutcome o = found->outcome;
        found->probe = slot->probe;
        found->outcome = slot->run.outcome;
        found->failure = f;
        found->index = slot->index;
        slot->probe = p;
        slot->run.outcome = o;
        removed = stopAfter(s, s->best) && removed;
    }
    return removed;
}

// Milliseconds poll may wait: until the nearest time limit.
static int waitMs(const Search *s)
{
    double nearest = -1;
    for (size_t i = 0; i < s->j->jobs; i++) {
        const Slot *slot = &s->slots[i];
        if (!slot->busy)
            continue;
        double left = slot->run.limit - runSeconds(&slot->run);
        if (nearest < 0 || left < nearest)
            nearest = left;
    }
    return nearest <= 0 ? 0 : static_cast<int>(nearest * 1000) + 1;
}

// Waits for something to happen to the runs, and handles it.
static search_end step(Search *s, Found *found, pollfd *fds, size_t *owner)
{
    size_t n = 0;
    fds[n++] = {.fd = s->j->signals, .events = POLLIN, .revents = 0};
    for (size_t i = 0; i < s->j->jobs; i++) {
        Slot *slot = &s->slots[i];
        if (!slot->busy)
            continue;
        const int watched[] = {slot->run.outFd, slot->run.errFd, slot->run.pidfd};
        for (int fd : watched) {
            owner[n] = i;
            fds[n++] = {.fd = fd, .events = POLLIN, .revents = 0};
        }
    }
    if (poll(fds, n, waitMs(s)) < 0 && errno != EINTR) {
        warn("poll");
        return SEARCH_TROUBLE;
    }
    if (fds[0].revents & POLLIN) {
        signalfd_siginfo info;
        if (read(s->j->signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            s->j->caught = static_cast<int>(info.ssi_signo);
            return SEARCH_INTERRUPTED;
        }
    }
    bool removed = true;
    for (size_t i = 0; i < s->j->jobs; i++) {
        Slot *slot = &s->slots[i];
        if (!slot->busy)
            continue;
        bool ready[3] = {false, false, false};
        for (size_t k = 1; k < n; k++) {
            if (owner[k] == i && fds[k].revents != 0)
                ready[fds[k].fd == slot->run.outFd ? 0 : fds[k].fd == slot->run.errFd ? 1 : 2] = true;
        }
        if (serviceRun(&slot->run, ready[0], ready[1], ready[2])) {
            removed = conclude(s, slot, found) && removed;
            reapStrays(s);
            showProgress(s);
        }
    }
    return removed ? SEARCH_FOUND : SEARCH_TROUBLE;
}

search_end firstWanted(Judge *j, const ProbeSource *source, Found *found)
{
    Search s = {
        .j = j,
        .source = source,
        .slots = static_cast<Slot *>(emalloc(j->jobs * sizeof(Slot))),
        .next = 0,
        .ended = false,
        .best = SIZE_MAX,
    };
    for (size_t i = 0; i < j->jobs; i++) {
        s.slots[i].busy = false;
        s.slots[i].probe = {.input = {nullptr, 0, 0}, .expected = {nullptr, 0, 0}};
        s.slots[i].run.outcome = {};
    }
    auto *fds = static_cast<pollfd *>(emalloc((3 * j->jobs + 1) * sizeof(pollfd)));
    auto *owner = static_cast<size_t *>(emalloc((3 * j->jobs + 1) * sizeof(size_t)));
    search_end end = SEARCH_FOUND;
    for (;;) {
        end = fill(&s);
        if (end != SEARCH_FOUND)
            break;
        bool busy = false;
        for (size_t i = 0; i < j->jobs; i++)
            busy = busy || s.slots[i].busy;
        if (!busy)
            break;
        end = step(&s, found, fds, owner);
        if (end != SEARCH_FOUND)
            break;
    }
    // After trouble or a signal, nothing of the runs may stay.
    for (size_t i = 0; i < j->jobs; i++) {
        if (s.slots[i].busy) {
            stopRun(&s.slots[i].run);
            removeRunFolder(&s.slots[i].run);
        }
        releaseProbe(&s.slots[i].probe);
        releaseOutcome(&s.slots[i].run.outcome);
    }
    std::free(fds);
    std::free(owner);
    std::free(s.slots);
    if (end != SEARCH_FOUND)
        return end;
    return s.best != SIZE_MAX ? SEARCH_FOUND : SEARCH_NONE;
}
