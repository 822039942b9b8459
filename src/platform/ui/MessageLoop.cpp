#include "platform/ui/MessageLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace ui {

struct MessageLoop::Impl {
    struct Posted {
        Id id;
        Task task;
    };
    struct Timer {
        Clock::time_point due;
        Milliseconds period{0};  // 0: one-shot
        std::shared_ptr<Task> task;
        bool running = false;
    };
    struct Watch {
        int fd;
        std::shared_ptr<FdHandler> handler;
    };

    std::mutex postLock;  // guards `posted` and `nextId` for posts from other threads
    std::deque<Posted> posted;
    Id nextId = 0;
    std::map<Id, Timer> timers;
    std::map<Id, Watch> watches;
    std::shared_ptr<TimeSource> time;
    int wakeFd = -1;
    std::shared_ptr<Task> idle;
    bool inIdle = false;

    Id NewId() {
        std::lock_guard guard(postLock);
        return ++nextId;
    }
    Clock::time_point Now() const { return time ? time->Now() : Clock::now(); }
};

MessageLoop& MessageLoop::Current() {
    static MessageLoop loop;
    return loop;
}

MessageLoop::MessageLoop() : mImpl(std::make_unique<Impl>()) {
    mImpl->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

MessageLoop::~MessageLoop() {
    if (mImpl->wakeFd >= 0) close(mImpl->wakeFd);
}

MessageLoop::Id MessageLoop::Post(Task task) {
    Id id;
    {
        std::lock_guard guard(mImpl->postLock);
        id = ++mImpl->nextId;
        mImpl->posted.push_back({id, std::move(task)});
    }
    uint64_t one = 1;
    if (mImpl->wakeFd >= 0) (void)!write(mImpl->wakeFd, &one, sizeof one);
    return id;
}

MessageLoop::Id MessageLoop::PostDelayed(Milliseconds delay, Task task) {
    Id id = mImpl->NewId();
    mImpl->timers[id] = {Now() + delay, Milliseconds(0), std::make_shared<Task>(std::move(task))};
    return id;
}

MessageLoop::Id MessageLoop::StartTimer(Milliseconds period, Task task) {
    if (period <= Milliseconds(0)) period = Milliseconds(1);
    Id id = mImpl->NewId();
    mImpl->timers[id] = {Now() + period, period, std::make_shared<Task>(std::move(task))};
    return id;
}

void MessageLoop::Cancel(Id id) {
    mImpl->timers.erase(id);
    std::lock_guard guard(mImpl->postLock);
    auto& posted = mImpl->posted;
    posted.erase(std::remove_if(posted.begin(), posted.end(), [id](const Impl::Posted& p) { return p.id == id; }),
                 posted.end());
}

bool MessageLoop::IsActive(Id id) const {
    if (mImpl->timers.count(id)) return true;
    std::lock_guard guard(mImpl->postLock);
    for (auto& p : mImpl->posted)
        if (p.id == id) return true;
    return false;
}

MessageLoop::Id MessageLoop::WatchFd(int fd, FdHandler handler) {
    Id id = mImpl->NewId();
    mImpl->watches[id] = {fd, std::make_shared<FdHandler>(std::move(handler))};
    return id;
}

void MessageLoop::Unwatch(Id id) { mImpl->watches.erase(id); }

Clock::time_point MessageLoop::Now() const { return mImpl->Now(); }

void MessageLoop::SetIdleHandler(Task handler) {
    mImpl->idle = handler ? std::make_shared<Task>(std::move(handler)) : nullptr;
}

void MessageLoop::SetTimeSource(std::shared_ptr<TimeSource> source) { mImpl->time = std::move(source); }

void MessageLoop::Reset() {
    mImpl->timers.clear();
    mImpl->watches.clear();
    std::lock_guard guard(mImpl->postLock);
    mImpl->posted.clear();
}

bool MessageLoop::DoEvents() {
    Pump(false, nullptr);
    return true;
}

void MessageLoop::PumpOnce() { Pump(true, nullptr); }

void MessageLoop::PumpOnceFor(Milliseconds limit) {
    Clock::time_point until = Now() + limit;
    Pump(true, &until);
}

// One round: poll the descriptors (blocking until the next deadline when asked to), then run
// the posted tasks that were queued before the round, the timers that are due and the
// handlers of ready descriptors. Each item is looked up again before it runs, because an
// earlier one may have cancelled it.
void MessageLoop::Pump(bool block, Clock::time_point* limit) {
    Impl& d = *mImpl;

    bool havePosted;
    Clock::time_point now;
    bool timerDue;
    Clock::time_point nextDue;
    auto look = [&] {
        {
            std::lock_guard guard(d.postLock);
            havePosted = !d.posted.empty();
        }
        now = d.Now();
        timerDue = false;
        nextDue = Clock::time_point::max();
        for (auto& [id, timer] : d.timers) {
            if (timer.running) continue;
            if (timer.due <= now) timerDue = true;
            nextDue = std::min(nextDue, timer.due);
        }
        if (limit) nextDue = std::min(nextDue, *limit);
    };
    look();
    // About to wait: the idle handler sees the settled state (once a round, never nested in
    // itself); what it posts or starts is looked at before the wait.
    if (block && !havePosted && !timerDue && d.idle && !d.inIdle) {
        auto idle = d.idle;
        d.inIdle = true;
        (*idle)();
        d.inIdle = false;
        look();
    }

    int timeout = 0;
    if (block && !havePosted && !timerDue) {
        if (nextDue == Clock::time_point::max()) {
            timeout = -1;
        } else if (d.time && d.time->AdvanceTo(nextDue)) {
            timeout = 0;  // a virtual clock jumps instead of sleeping
        } else {
            auto wait = std::chrono::ceil<Milliseconds>(nextDue - now).count();
            timeout = static_cast<int>(std::clamp<long long>(wait, 0, 24 * 3600 * 1000));
        }
    }

    std::vector<pollfd> fds;
    std::vector<Id> fdIds;
    fds.push_back({d.wakeFd, POLLIN, 0});
    fdIds.push_back(0);
    for (auto& [id, watch] : d.watches) {
        fds.push_back({watch.fd, POLLIN, 0});
        fdIds.push_back(id);
    }
    int ready = poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno != EINTR) ready = 0;
    if (fds[0].revents & POLLIN) {
        uint64_t count;
        (void)!read(d.wakeFd, &count, sizeof count);
    }

    // Posted tasks queued before this round, one at a time from the shared queue: a task that
    // waits pumps nested rounds, and those must see the tasks still queued behind it (Start,
    // then Stop, posted back to back). Tasks posted while these run wait for a later round.
    Id boundary;
    {
        std::lock_guard guard(d.postLock);
        boundary = d.nextId;
    }
    for (;;) {
        Task task;
        {
            std::lock_guard guard(d.postLock);
            if (d.posted.empty() || d.posted.front().id > boundary) break;
            task = std::move(d.posted.front().task);
            d.posted.pop_front();
        }
        task();
    }

    // Timers that are due.
    now = d.Now();
    std::vector<Id> due;
    for (auto& [id, timer] : d.timers)
        if (!timer.running && timer.due <= now) due.push_back(id);
    for (Id id : due) {
        auto it = d.timers.find(id);
        // A nested round inside an earlier handler may have run it already.
        if (it == d.timers.end() || it->second.running || it->second.due > d.Now()) continue;
        auto task = it->second.task;
        if (it->second.period.count() == 0) {
            d.timers.erase(it);
            (*task)();
        } else {
            it->second.running = true;
            it->second.due = d.Now() + it->second.period;
            (*task)();
            auto again = d.timers.find(id);
            if (again != d.timers.end() && again->second.task == task) again->second.running = false;
        }
    }

    // Ready descriptors.
    if (ready > 0) {
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto it = d.watches.find(fdIds[i]);
            if (it == d.watches.end()) continue;
            // An earlier handler may have run a nested round that took this descriptor's data;
            // ask again rather than report a readiness that is gone.
            pollfd again{it->second.fd, POLLIN, 0};
            if (poll(&again, 1, 0) <= 0 || !again.revents) continue;
            unsigned events = 0;
            if (again.revents & POLLIN) events |= Readable;
            if (again.revents & (POLLHUP | POLLERR | POLLNVAL)) events |= HangUp;
            auto handler = it->second.handler;
            (*handler)(events);
        }
    }
}

}  // namespace ui
