#pragma once
// Helper threads that stay for a whole simulator run. Each round hands out a
// number of jobs (one per lane); the caller goes on with other work (the game
// draws and presents) and later finishes the round, running any job no helper
// has taken yet. The helpers run as batch threads and wake one another, so
// starting a round does not push the game's thread off its core.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class LaneWorkers {
public:
    explicit LaneWorkers(int threads);
    ~LaneWorkers();
    LaneWorkers(const LaneWorkers&) = delete;
    LaneWorkers& operator=(const LaneWorkers&) = delete;

    // Helpers that could be started (fewer than asked when the system refuses).
    int Threads() const { return int(threads.size()); }
    // Hands out job(0) .. job(jobs - 1) and returns at once. A round still under
    // way is finished first.
    void Start(int jobs, std::function<void(int)> job);
    // Returns once every job of the round is done; this thread runs the jobs no
    // helper has taken. Everything the jobs wrote is then visible here.
    void Finish();
    bool RoundUnderWay() const { return roundUnderWay; }

private:
    void Serve();
    // Under the lock: the next job of the round, or -1.
    int TakeJob();
    void RunJob(std::unique_lock<std::mutex>& lock, int index);

    std::mutex mutex;
    std::condition_variable jobWaiting;
    std::condition_variable roundDone;
    std::function<void(int)> job;
    int jobCount = 0;
    int nextJob = 0;
    int jobsRunning = 0;
    bool stopping = false;
    bool roundUnderWay = false; // only the owning thread reads and writes it
    std::vector<std::thread> threads;
};
