// A student's interchange, as the exercise describes it: a table of
// stations that grows by ten, each with its list of arcs.  Each fault of
// the judge's tests is one definition, written as students write it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef CR_LF
#define EOL "\r\n"
#else
#define EOL "\n"
#endif

struct arc {
    char name1[20];
    float dist;
    arc *next;
};

struct Head {
    char name[20];
    arc *add;
};

static Head *find_or_create_head(Head **heads, int *size, const char *name)
{
    for (int i = 0; i < *size; i++) {
        if (std::strcmp((*heads)[i].name, name) == 0)
            return &(*heads)[i];
    }
    if (*size % 10 == 0)
        *heads = static_cast<Head *>(std::realloc(*heads, (*size + 10) * sizeof(Head)));
    Head *h = &(*heads)[(*size)++];
    std::memcpy(h->name, name, std::strlen(name) + 1);
    h->add = nullptr;
    return h;
}

static void add_arc(Head *head, const char *name, float dist)
{
    arc *a = static_cast<arc *>(std::malloc(sizeof(arc)));
    std::memcpy(a->name1, name, std::strlen(name) + 1);
    a->dist = dist;
    a->next = head->add;
    head->add = a;
}

static int count(const Head *h)
{
    int n = 0;
    for (const arc *a = h->add; a != nullptr; a = a->next)
        n++;
    return n;
}

int main()
{
#ifdef PROMPT
    std::printf("Enter the map, one segment a line:" EOL);
#endif
    Head *heads = static_cast<Head *>(std::malloc(10 * sizeof(Head)));
    int size = 0;
    char station1[20], station2[20];
    float dist;
    while (std::scanf("%19s %19s %f", station1, station2, &dist) == 3) {
#ifdef PAST_END
        if (std::strcmp(station1, "END!") == 0)
#else
        if (std::strcmp(station1, "END!") == 0 || std::strcmp(station2, "END!") == 0)
#endif
            break;
        Head *head1 = find_or_create_head(&heads, &size, station1);
        add_arc(head1, station2, dist);
#ifdef SELF_ONCE
        // "A station is not its own neighbour."
        if (std::strcmp(station1, station2) == 0)
            continue;
#endif
        Head *head2 = find_or_create_head(&heads, &size, station2);
        add_arc(head2, station1, dist);
    }
#ifdef BY_COUNT
    // The busiest first, as a map's legend lists them.
    for (int i = 1; i < size; i++) {
        for (int j = i; j > 0 && count(&heads[j]) > count(&heads[j - 1]); j--) {
            Head t = heads[j];
            heads[j] = heads[j - 1];
            heads[j - 1] = t;
        }
    }
#endif
    for (int i = 0; i < size; i++) {
        int n = count(&heads[i]);
#ifdef AT_LEAST_TWO
        if (n >= 2)
#else
        if (n > 2)
#endif
            std::printf("%s %d" EOL, heads[i].name, n);
    }
    return 0;
}
