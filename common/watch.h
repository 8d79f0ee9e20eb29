#ifndef WATCH_H
#define WATCH_H

// A watcher of a run.  Each of the exercise's functions takes one as its
// last parameter, null unless somebody watches, and tells it every
// operation it makes, as an event of the kind that function makes, once
// the operation is done.  A trace, a picture and a run step by step are
// watchers; a plain run passes none and pays one test of a null pointer
// per call.
template <class Event>
struct Watcher {
    void (*see)(void *context, const Event *event);
    void *context;
};

// Tells watcher of event, unless there is no watcher.
template <class Event>
inline void tell(const Watcher<Event> *watcher, const Event &event)
{
    if (watcher != nullptr)
        watcher->see(watcher->context, &event);
}

#endif
