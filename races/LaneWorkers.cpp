#include "races/LaneWorkers.h"

#include <system_error>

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
    jobWaiting.notify_all();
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
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        jobWaiting.wait(lock, [this] { return stopping || nextJob < jobCount; });
        if (stopping)
            return;
        RunJob(lock, TakeJob());
    }
}
