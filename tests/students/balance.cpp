// A student's balance, as the exercise describes it: a stack of 30 slots
// and one pass over the first word.  Each fault of the judge's tests is one
// definition, written as students write it.
#include <cstdio>
#include <cstring>

#ifdef STACK_OF_20
#define MAXSIZE 20
#else
#define MAXSIZE 30
#endif

struct sqstack {
    char data[MAXSIZE];
    int top;
};

static bool push(sqstack *s, char x)
{
    if (s->top == MAXSIZE - 1)
        return false;
    s->data[++s->top] = x;
    return true;
}

static bool pop(sqstack *s, char *x)
{
    if (s->top == -1)
        return false;
    *x = s->data[s->top--];
    return true;
}

static bool check(const char *str)
{
    sqstack s;
    s.top = -1;
    bool flag = true;
    for (int i = 0; str[i] != '\0' && flag; i++) {
        char b = str[i], ch;
        if (b == '(' || b == '[' || b == '{') {
            flag = push(&s, b);
        } else if (b == ')' || b == ']' || b == '}') {
            if (!pop(&s, &ch)) {
#ifndef EMPTY_POP_IGNORED
                flag = false;
#endif
                continue;
            }
#ifndef KINDS_IGNORED
            if ((ch == '(' && b != ')') || (ch == '[' && b != ']') || (ch == '{' && b != '}'))
                flag = false;
#endif
        }
    }
    return flag && s.top == -1;
}

int main()
{
#ifdef WHOLE_INPUT
    // "Read the expression": the whole input, spaces and all.
    static char str[65536];
    size_t n = std::fread(str, 1, sizeof str - 1, stdin);
    str[n] = '\0';
#else
    char str[50] = "";
    if (std::scanf("%49s", str) != 1)
        str[0] = '\0';
#endif
    std::fputs(check(str) ? "\xC6\xA5\xC5\xE4\xB3\xC9\xB9\xA6\n" : "\xC6\xA5\xC5\xE4\xCA\xA7\xB0\xDC\n", stdout);
    return 0;
}
