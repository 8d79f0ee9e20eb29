#include "steps.h"

#include <cinttypes>
#include <cstring>
#include <unistd.h>

#include "dot.h"
#include "replay.h"
#include "util.h"

void planSteps(StepPlan *plan)
{
    int64_t total = 0;
    for (int p = 0; p < plan->phases; p++) {
        plan->kept[p] = plan->operations[p];
        total += plan->operations[p];
    }
    plan->steps = total;
    plan->total = total;
    if (total <= STEPS_DRAWN)
        return;
    // The smallest phases first: each takes all it needs while that is no
    // more than an equal share of what is left; the others share the rest.
    bool given[STEP_PHASES] = {};
    int64_t left = STEPS_DRAWN;
    for (int round = 0; round < plan->phases; round++) {
        int smallest = -1;
        for (int p = 0; p < plan->phases; p++) {
            if (!given[p] && (smallest < 0 || plan->operations[p] < plan->operations[smallest]))
                smallest = p;
        }
        int unshared = plan->phases - round;
        int64_t share = left / unshared;
        if (plan->operations[smallest] > share) {
            // Every phase left needs more than its share: they split the rest,
            // the first of them taking what does not divide.
            int64_t extra = left % unshared;
            for (int p = 0; p < plan->phases; p++) {
                if (!given[p]) {
                    plan->kept[p] = share + extra;
                    extra = 0;
                }
            }
            break;
        }
        given[smallest] = true;
        left -= plan->operations[smallest];
    }
    plan->steps = 0;
    for (int p = 0; p < plan->phases; p++)
        plan->steps += plan->kept[p];
}

void beginCounting(StepRun *run, int phases)
{
    std::memset(run, 0, sizeof *run);
    run->plan.phases = phases;
}

void beginDrawing(StepRun *run)
{
    for (int p = 0; p < run->plan.phases; p++)
        run->plan.operations[p] = run->seen[p];
    planSteps(&run->plan);
    run->drawing = true;
    run->operation = 0;
    run->step = 0;
    run->phase = 0;
    for (int p = 0; p < STEP_PHASES; p++)
        run->seen[p] = 0;
}

StepFate takeOperation(StepRun *run, int phase)
{
    int64_t i = run->seen[phase]++;
    run->operation++;
    run->phase = phase;
    if (!run->drawing)
        return STEP_FOLDED;
    int64_t n = run->plan.operations[phase], kept = run->plan.kept[phase];
    // A phase that keeps fewer than it makes keeps its first kept - 2, one
    // fold of those up to its last, and its last.
    StepFate fate = STEP_DRAWN;
    if (kept < n && i >= kept - 2 && i < n - 1)
        fate = i == n - 2 ? STEP_FOLDED_LAST : STEP_FOLDED;
    if (fate != STEP_FOLDED)
        run->step++;
    return fate;
}

// The words the steps share.
static const Words stepWords[] = {
    {"step {0} of {1}", "第 {0} 步，共 {1} 步"},
    {"Operations {0} to {1} of {3}, {2} of them, are folded into this step: it shows what they left.",
     "{3} 的第 {0} 到第 {1} 次操作（共 {2} 次）合并为这一步：图中是它们完成后的样子。"},
    {"{0} operations, more than {1} steps: operations {2} to {3} of {4} are folded into step {5}",
     "共 {0} 次操作，超过 {1} 步：{4} 的第 {2} 到第 {3} 次操作合并为第 {5} 步"},
};

enum StepText { STEP_OF, STEP_FOLDED_TEXT, STEP_FOLD_WARNING };

const WordBook stepsBook = bookOf(stepWords);

// Writes name="value" of a value of the program's own.
static void putValueAttribute(FILE *out, const char *name, const char *text, const Value *values, int count)
{
    DotString s;
    std::fprintf(out, ", %s=", name);
    openDot(&s, out, DOT_VALUE);
    putDotWords(&s, text, values, count);
    closeDot(&s);
}

// The width of a label's lines, in columns: a character of Chinese takes two.
constexpr int LABEL_WIDTH = 72;

// A label being written, its lines broken at LABEL_WIDTH: at a space, or
// before a wide character, or where a run without either grows too long.
struct WrappedLabel {
    DotString *s;
    int column;
};

static void putWrapped(void *sink, const char *text, size_t n)
{
    auto *label = static_cast<WrappedLabel *>(sink);
    const auto *bytes = reinterpret_cast<const unsigned char *>(text);
    for (size_t i = 0; i < n;) {
        size_t length = 1;
        while (bytes[i] >= 0xC0 && i + length < n && (bytes[i + length] & 0xC0) == 0x80)
            length++;
        bool wide = bytes[i] >= 0xE0;
        // A run of no space, such as a long name, is broken where it stands.
        bool breaks = text[i] == ' ' || wide || label->column >= LABEL_WIDTH + 24;
        if (label->column >= LABEL_WIDTH && breaks) {
            putDotBreak(label->s, "\\l");
            label->column = 0;
            if (text[i] == ' ') {
                i++;
                continue;
            }
        }
        putDot(label->s, text + i, length);
        label->column += wide ? 2 : 1;
        i += length;
    }
}

void beginStep(FILE *out, const StepRun *run, const StepHead *head, Language language)
{
    std::fprintf(out,
                 "digraph step%" PRId64 " {\n"
                 "    graph [bf_step=\"%" PRId64 "\", bf_steps=\"%" PRId64 "\", bf_operation=\"%" PRId64
                 "\", bf_operations=\"%" PRId64 "\"",
                 run->step, run->step, run->plan.steps, run->operation, run->plan.total);
    std::fprintf(out, ", bf_phase=\"%s\", bf_kind=\"%s\", bf_function=\"%s\", bf_line=\"%d\"", head->phase, head->kind,
                 head->function, head->line);
    if (head->inputLength > 0)
        std::fprintf(out, ", bf_input=\"%" PRId64 " %" PRId64 "\"", head->inputAt, head->inputLength);
    putValueAttribute(out, "bf_text", head->text, head->values, head->count);
    putValueAttribute(out, "bf_code", head->code, nullptr, 0);
    putValueAttribute(out, "bf_legend", head->legend, nullptr, 0);
    std::fputs("];\n    graph [labelloc=t, labeljust=l, fontname=\"Helvetica\", label=", out);
    DotString label;
    openDot(&label, out, DOT_LABEL);
    WrappedLabel wrapped = {.s = &label, .column = 0};
    const WordSink sink = {.put = putWrapped, .sink = &wrapped};
    fillWords(&sink, head->text, head->values, head->count);
    putDotBreak(&label, "\\l");
    const Value counter[] = {numberValue(run->step), numberValue(run->plan.steps)};
    putDotWords(&label, said(&stepWords[STEP_OF], language), counter, 2);
    putDotBreak(&label, "\\l");
    closeDot(&label);
    std::fputs("];\n", out);
}

void endStep(FILE *out)
{
    std::fputs("}\n", out);
}

void warnFolded(const StepRun *run, const char *const *functions, Language language)
{
    const StepPlan *plan = &run->plan;
    int64_t before = 0;
    for (int p = 0; p < plan->phases; p++) {
        if (plan->kept[p] < plan->operations[p]) {
            // The fold stands for the calls from kept - 1 to the one before the
            // last, counted from 1, and is the phase's graph number kept - 1.
            const Value values[] = {numberValue(run->operation),    numberValue(STEPS_DRAWN),
                                    numberValue(plan->kept[p] - 1), numberValue(plan->operations[p] - 1),
                                    stringValue(functions[p]),      numberValue(before + plan->kept[p] - 1)};
            warnWords(said(&stepWords[STEP_FOLD_WARNING], language), values, 6);
        }
        before += plan->kept[p];
    }
}

void beginKindStep(FILE *out, const StepRun *run, const StepPhases *phases, const StepWords *words, int64_t inputAt,
                   int64_t inputLength, const WordBook *book, const char *legend, Language language)
{
    int phase = run->phase;
    const StepPlan *plan = &run->plan;
    const StepKind *kind = words->kind;
    // A fold stands for the operations from the kept - 1st to the one before
    // the last of its phase, counted from 1.
    const Value folded[] = {numberValue(plan->kept[phase] - 1), numberValue(plan->operations[phase] - 1),
                            numberValue(plan->operations[phase] - plan->kept[phase] + 1),
                            stringValue(phases->functions[phase])};
    const char *function = kind != nullptr ? kind->function : phases->functions[phase];
    const StepHead head = {
        .phase = phases->names[phase],
        .kind = kind != nullptr ? kind->kind : "folded",
        .function = function,
        .line = kind != nullptr ? kind->line : 0,
        .inputAt = inputAt,
        .inputLength = kind != nullptr ? inputLength : 0,
        .text = kind != nullptr ? said(&kind->text, language) : said(&stepWords[STEP_FOLDED_TEXT], language),
        .values = kind != nullptr ? words->values : folded,
        .count = kind != nullptr ? words->count : 4,
        .code = pseudocodeOf(book, function, language),
        .legend = legend,
    };
    beginStep(out, run, &head, language);
}

bool runSteps(const SteppedRun *stepped, void *context, StepRun *steps, Language language)
{
    Replay input;
    if (!beginReplay(&input, STDIN_FILENO))
        return false;
    FILE *answer = nowhere();
    beginCounting(steps, steps->plan.phases);
    bool read = stepped->run(context, input.fd, answer, false) && rewindReplay(&input);
    if (read) {
        beginDrawing(steps);
        if (stepped->forget != nullptr)
            stepped->forget(context);
        read = stepped->run(context, input.fd, answer, true);
    }
    std::fclose(answer);
    endReplay(&input);
    // What was folded is said once the graphs have been written.
    bool written = flushed(stdout, "stdout");
    if (written)
        warnFolded(steps, stepped->phases->functions, language);
    return read && written;
}
