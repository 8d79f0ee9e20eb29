// A student's prefixcode, as the exercise describes it: the list of first
// occurrences becomes the tree by taking the two least frequent entries and
// pushing their parent to the front.  Each fault of the judge's tests is
// one definition, written as students write it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct Node {
    unsigned char c;
    int freq;
    Node *left, *right, *next;
};

// Takes the entry of least frequency, the first among equals, out of the list.
static Node *extractMin(Node **head)
{
    Node *best = *head, *bestPrev = nullptr, *prev = *head;
    for (Node *p = (*head)->next; p != nullptr; prev = p, p = p->next) {
        if (p->freq < best->freq) {
            best = p;
            bestPrev = prev;
        }
    }
    if (bestPrev == nullptr)
        *head = best->next;
    else
        bestPrev->next = best->next;
    return best;
}

static bool isLeaf(const Node *n)
{
    return n->left == nullptr;
}

// Puts a merged node back into the list.
static void putBack(Node **head, Node *combined)
{
#if defined(OLDEST_MERGED_FIRST)
    // Merged nodes in the order they were made, before the leaves.
    Node **at = head;
    while (*at != nullptr && !isLeaf(*at))
        at = &(*at)->next;
#elif defined(LEAF_BEFORE_MERGED)
    // After the leaves: a leaf of equal count is taken first.
    Node **at = head;
    while (*at != nullptr && isLeaf(*at))
        at = &(*at)->next;
#else
    Node **at = head;
#endif
    combined->next = *at;
    *at = combined;
}

static void codes(Node *n, char *code, int depth, char *table[256])
{
    if (n == nullptr)
        return;
    if (isLeaf(n)) {
        code[depth] = '\0';
        table[n->c] = strdup(code);
        return;
    }
    code[depth] = '0';
    codes(n->left, code, depth + 1, table);
    code[depth] = '1';
    codes(n->right, code, depth + 1, table);
}

static int wpl(const Node *n, int depth)
{
    if (n == nullptr)
        return 0;
    if (isLeaf(n))
        return n->freq * depth;
    return wpl(n->left, depth + 1) + wpl(n->right, depth + 1);
}

int main()
{
    static char input[10000];
    int length = 0, ch;
    Node *head = nullptr, *tail = nullptr;
    while ((ch = std::getchar()) != EOF) {
        input[length++] = static_cast<char>(ch);
        Node *n = head;
        while (n != nullptr && n->c != ch)
            n = n->next;
        if (n != nullptr) {
            n->freq++;
            continue;
        }
        n = static_cast<Node *>(std::calloc(1, sizeof(Node)));
        n->c = static_cast<unsigned char>(ch);
        n->freq = 1;
        if (tail != nullptr)
            tail->next = n;
        else
            head = n;
        tail = n;
    }
    while (head != nullptr && head->next != nullptr) {
        Node *first = extractMin(&head);
        Node *second = extractMin(&head);
        auto *combined = static_cast<Node *>(std::calloc(1, sizeof(Node)));
        combined->freq = first->freq + second->freq;
#ifdef CHILDREN_SWAPPED
        combined->left = second;
        combined->right = first;
#else
        combined->left = first;
        combined->right = second;
#endif
        putBack(&head, combined);
    }
    static char code[256];
    static char *table[256];
    codes(head, code, 0, table);
    for (int i = 0; i < length; i++)
        std::fputs(table[static_cast<unsigned char>(input[i])], stdout);
#ifdef ECHO_NOT_CUT
    std::putchar('\n');
    std::fwrite(input, 1, static_cast<size_t>(length), stdout);
#else
    std::printf("\n%s", input);
#endif
#ifdef FINAL_LINE_FEED
    std::printf("\n%d\n", wpl(head, 0));
#else
    std::printf("\n%d", wpl(head, 0));
#endif
    return 0;
}
