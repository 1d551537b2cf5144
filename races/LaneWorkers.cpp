#include "races/LaneWorkers.h"

#include <pthread.h>
#include <sched.h>

#include <system_error>

namespace {

// Helpers woken for a round must not push the game's thread off its core: a
// batch thread does not preempt others when it wakes.
void RunAsBatchThread()
{
    sched_param param{};
    param.sched_priority = 0;
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
}

} // namespace

LaneWorkers::LaneWorkers(int count)
{
    for (int t = 0; t < count; ++t) {
        try {
            threads.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            break; // fewer helpers: Finish runs what they do not take
        }
    }
}

LaneWorkers::~LaneWorkers()
{
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    jobWaiting.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void LaneWorkers::Start(int jobs, std::function<void(int)> work)
{
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex);
        job = std::move(work);
        jobCount = jobs;
        nextJob = 0;
    }
    roundUnderWay = true;
    // One wake-up here; each helper that takes a job wakes the next. Waking all
    // at once cost the game's thread its core now and then.
    jobWaiting.notify_one();
}

void LaneWorkers::Finish()
{
    if (!roundUnderWay)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    for (int index = TakeJob(); index >= 0; index = TakeJob())
        RunJob(lock, index);
    roundDone.wait(lock, [this] { return jobsRunning == 0; });
    job = nullptr;
    roundUnderWay = false;
}

int LaneWorkers::TakeJob()
{
    return nextJob < jobCount ? nextJob++ : -1;
}

void LaneWorkers::RunJob(std::unique_lock<std::mutex>& lock, int index)
{
    ++jobsRunning;
    lock.unlock();
    job(index);
    lock.lock();
    if (--jobsRunning == 0 && nextJob >= jobCount)
        roundDone.notify_all();
}

void LaneWorkers::Serve()
{
    RunAsBatchThread();
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        jobWaiting.wait(lock, [this] { return stopping || nextJob < jobCount; });
        if (stopping)
            return;
        const int index = TakeJob();
        if (nextJob < jobCount)
            jobWaiting.notify_one();
        RunJob(lock, index);
    }
}
