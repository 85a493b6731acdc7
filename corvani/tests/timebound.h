/*
    Runs a call on a worker thread and waits for it at most a given time, so
    that a test of code that might loop forever fails instead of hanging.
    A call that overruns is left running on its detached thread; the test
    program reports the failure and ends.
*/

#ifndef CORVANI_TESTS_TIMEBOUND_H
#define CORVANI_TESTS_TIMEBOUND_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

/// Whether @p call returned within @p limit.
inline bool finishesWithin(std::chrono::milliseconds limit, std::function<void()> call)
{
    struct State {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
    };
    auto state = std::make_shared<State>();
    std::thread worker([state, call = std::move(call)]() {
        call();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->finished = true;
        state->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(state->mutex);
    const bool finished = state->done.wait_for(lock, limit, [&state]() {
        return state->finished;
    });
    lock.unlock();
    if (finished) {
        worker.join();
    } else {
        worker.detach();
    }
    return finished;
}

#define QVERIFY_FINISHES_WITHIN(ms, ...) QVERIFY2(finishesWithin(std::chrono::milliseconds(ms), __VA_ARGS__), "did not finish in time")

#endif
