/*
 * Runs jobs on pthreads that share one State and hands each job's done back to the main run loop.
 * run queues a Job and records its Answer by id. A thread takes jobs in the configured order, runs
 * the work with the lock released, and then posts a Delivery that looks the answer up by id, so
 * cancelling only has to erase the answer. Threads start as jobs arrive, and stop drops the queue
 * and the answers, tells running jobs to stop and waits until a deadline. A registry of weak
 * pointers lets stopAll and endAll reach every live pool.
 */
#include "platform/foundation/WorkPool.h"

#include "platform/foundation/OutsideWork.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace foundation {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

// Shared by the pool, by each thread and by each delivery task, so it outlives a WorkPool whose
// threads are still ending. The mutex guards the queue, running, threads and the counters, while
// answers is touched from the main thread only.
struct WorkPool::State : std::enable_shared_from_this<State> {
    struct Job {
        std::uint64_t id = 0;
        Work work;
        std::stop_source stop;
        // Cancelled under way: no longer counted against the threads.
        bool abandoned = false;
    };
    // What the main loop runs when a job is back.
    struct Answer {
        Done done;
        OutsideWork inFlight;
    };
    // Hands a finished job's answer to the main loop. Made and dropped with the task that carries
    // it, on the main thread, so an answer dropped unrun (the loop reset) ends its job too.
    struct Delivery {
        std::weak_ptr<State> state;
        std::shared_ptr<Job> job;

        ~Delivery() {
            if (auto owner = state.lock()) {
                owner->answers.erase(job->id);
            }
        }
        void operator()() const {
            auto owner = state.lock();
            // A missing answer means the job was cancelled or the pool stopped, so done is
            // skipped.
            auto found = owner ? owner->answers.find(job->id) : Answers::iterator();
            if (!owner || found == owner->answers.end()) {
                return;
            }
            // Moved out and erased before done runs, so done may start or cancel jobs on this pool
            // without touching a live map entry. inFlight is released when answer leaves scope.
            Answer answer = std::move(found->second);
            owner->answers.erase(found);
            if (answer.done) {
                answer.done();
            }
        }
    };
    using Answers = std::unordered_map<std::uint64_t, Answer>;

    explicit State(Options given) : options(given) {
        // For example, threads 0 with maxThreads 0 become 1 and 1, and threads 4 with maxThreads 2
        // give maxThreads 4.
        options.threads = std::max<std::size_t>(options.threads, 1);
        options.maxThreads = std::max(options.maxThreads, options.threads);
    }

    // Starts a thread when a job could start and no thread is free to take it; under the lock.
    void addThreadIfNeeded() {
        // Queued jobs capped by the free slots. Threads not in running are idle and will take
        // them. For example, 3 queued jobs with threads 2 and active 1 give 1, so a thread starts
        // only if none is idle.
        const std::size_t startable = std::min(queue.size(), options.threads - active);
        if (stopping || threads.size() - running.size() >= startable ||
            threads.size() >= options.maxThreads) {
            return;
        }
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        if (options.stackBytes > 0) {
            pthread_attr_setstacksize(&attributes, options.stackBytes);
        }
        // The new thread takes this heap copy and keeps State alive while it runs. If the thread
        // fails to start, the copy is freed below.
        auto* self = new std::shared_ptr<State>(shared_from_this());
        pthread_t thread;
        const int error = pthread_create(&thread, &attributes, &State::threadMain, self);
        pthread_attr_destroy(&attributes);
        if (error == 0) {
            threads.push_back(thread);
            ++alive;
            return;
        }
        delete self;
        if (!saidCannotStart) {
            saidCannotStart = true;
            std::cerr << "qrv: a work pool cannot start a thread (" << std::strerror(error)
                      << "); its jobs wait for a thread it has, or fail without one\n";
        }
        // No thread will come back for the queued jobs.
        if (threads.empty()) {
            for (auto& job : std::exchange(queue, {})) {
                handBack(std::move(job));
            }
        }
    }

    // Hands the job's answer to the main loop; under the lock.
    void handBack(std::shared_ptr<Job> job) {
        RunLoop::main().post([delivery = std::make_shared<Delivery>(
                                  weak_from_this(), std::move(job))] { (*delivery)(); });
    }

    static void* threadMain(void* argument) {
        std::shared_ptr<State> state = std::move(*static_cast<std::shared_ptr<State>*>(argument));
        delete static_cast<std::shared_ptr<State>*>(argument);
        state->work();
        return nullptr;
    }

    void work() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Wakes for a stop, or for a queued job that fits under threads. Abandoned jobs no
            // longer count in active, so a slot frees up while they finish.
            wake.wait(lock,
                      [this] { return stopping || (!queue.empty() && active < options.threads); });
            if (stopping) {
                break;
            }
            std::shared_ptr<Job> job;
            if (options.order == Order::OldestFirst) {
                job = std::move(queue.front());
                queue.pop_front();
            } else {
                job = std::move(queue.back());
                queue.pop_back();
            }
            ++active;
            running.push_back(job);
            lock.unlock();
            job->work(job->stop.get_token());
            lock.lock();
            std::erase(running, job);
            // An abandoned job already gave back its slot in cancel, so it is not subtracted
            // twice.
            if (!job->abandoned) {
                --active;
            }
            if (stopping) {
                // The main thread waits in stop(): the job goes here.
                lock.unlock();
                // Released with the lock dropped, so the destructors of the work's captures do not
                // run under the pool's mutex.
                job.reset();
                lock.lock();
                break;
            }
            handBack(std::move(job));
            // A thread past `threads` (one that finished a job left under way) ends once no job
            // waits for it, handing back its stack.
            if (threads.size() > options.threads && (queue.empty() || active >= options.threads)) {
                std::erase_if(threads,
                              [](pthread_t t) { return pthread_equal(t, pthread_self()); });
                pthread_detach(pthread_self());
                break;
            }
        }
        --alive;
        ended.notify_all();
    }

    // Main thread only.
    void cancel(std::uint64_t id) {
        // Only a job whose answer is still pending can be cancelled. A second cancel, or a cancel
        // after delivery, returns here.
        if (answers.erase(id) == 0) {
            return;
        }
        std::shared_ptr<Job> dropped;
        std::stop_source told;
        {
            std::lock_guard lock(mutex);
            auto queued = std::find_if(queue.begin(), queue.end(),
                                       [id](const auto& job) { return job->id == id; });
            if (queued != queue.end()) {
                // Held in dropped until the function returns, so the job's closures are destroyed
                // on the main thread after the mutex is released.
                dropped = std::move(*queued);
                queue.erase(queued);
            } else if (auto under = std::find_if(running.begin(), running.end(),
                                                 [id](const auto& job) { return job->id == id; });
                       under != running.end() && !(*under)->abandoned) {
                (*under)->abandoned = true;
                --active;
                told = (*under)->stop;
                addThreadIfNeeded();
                wake.notify_one();
            }
        }
        // Requested outside the lock. When no running job matched, told is a fresh source that no
        // job's token watches.
        told.request_stop();
    }

    bool stop(Clock::time_point deadline) {
        std::deque<std::shared_ptr<Job>> dropped;
        std::vector<std::stop_source> told;
        std::vector<pthread_t> joined;
        bool ended = false;
        {
            std::unique_lock lock(mutex);
            stopping = true;
            // Queued jobs are swapped out and destroyed on return, after the lock is released.
            // Their done never runs, since the answers are cleared below.
            dropped.swap(queue);
            for (const auto& job : running) {
                told.push_back(job->stop);
            }
            wake.notify_all();
            lock.unlock();
            // Stop requests go out with the lock released, because callbacks registered on the
            // tokens run inside request_stop.
            for (auto& source : told) {
                source.request_stop();
            }
            lock.lock();
            // Waits until every thread, retired ones included, has counted itself out of alive, or
            // until the deadline passes.
            ended = this->ended.wait_until(lock, deadline, [this] { return alive == 0; });
            joined.swap(threads);
            // Threads still working keep the pool stopped; they end with the process.
            stopping = !ended;
        }
        for (pthread_t thread : joined) {
            if (ended) {
                pthread_join(thread, nullptr);
            } else {
                pthread_detach(thread);
            }
        }
        answers.clear();
        return ended;
    }

    // Every pool made; never destroyed, as pools may be made and stopped late in the program.
    struct Registry {
        std::mutex mutex;
        std::vector<std::weak_ptr<State>> pools;
    };
    static Registry& registry() {
        static auto* made = new Registry();
        return *made;
    }

    Options options;
    std::uint64_t lastId = 0;
    // The answers still to come back; main thread only.
    Answers answers;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> running;
    std::vector<pthread_t> threads;
    // Threads not yet ended, and jobs running that count against the threads.
    std::size_t alive = 0;
    std::size_t active = 0;
    bool stopping = false;
    bool saidCannotStart = false;
};

WorkPool::WorkPool(Options options) : state_(std::make_shared<State>(options)) {
    auto& pools = State::registry();
    std::lock_guard lock(pools.mutex);
    std::erase_if(pools.pools, [](const auto& pool) { return pool.expired(); });
    pools.pools.push_back(state_);
}

WorkPool::~WorkPool() {
    stop(kMaxStopWait);
}

Disposable WorkPool::run(Work work, Done done) {
    auto job = std::make_shared<State::Job>();
    job->work = std::move(work);
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) {
            return {};
        }
        job->id = ++state_->lastId;
        // When the pool counts jobs as outside work, the answer holds this job's OutsideWork until
        // done runs or the job is cancelled.
        state_->answers[job->id] = {std::move(done), state_->options.countsAsOutsideWork
                                                         ? OutsideWork::start()
                                                         : OutsideWork()};
        state_->queue.push_back(job);
        state_->addThreadIfNeeded();
    }
    state_->wake.notify_one();
    return Disposable([state = std::weak_ptr<State>(state_), id = job->id] {
        if (auto owner = state.lock()) {
            owner->cancel(id);
        }
    });
}

bool WorkPool::busy() const {
    // Answers cover jobs that are queued, running or delivered but not yet run. cancel erases the
    // answer, so cancelled jobs do not count.
    return !state_->answers.empty();
}

bool WorkPool::stop(std::chrono::milliseconds bound) {
    return state_->stop(Clock::now() + bound);
}

bool WorkPool::stopAll(std::chrono::milliseconds bound) {
    const auto deadline = Clock::now() + bound;
    std::vector<std::shared_ptr<State>> pools;
    {
        auto& all = State::registry();
        std::lock_guard lock(all.mutex);
        for (const auto& pool : all.pools) {
            if (auto state = pool.lock()) {
                pools.push_back(std::move(state));
            }
        }
    }
    bool ended = true;
    for (const auto& pool : pools) {
        ended = pool->stop(deadline) && ended;
    }
    return ended;
}

void WorkPool::endAll(int exitCode) {
    if (stopAll(kMaxStopWait)) {
        return;
    }
    // Flushing comes first because _exit skips exit handlers and stdio's own flushing.
    std::cerr << "qrv: work still running at the end; ending at once\n";
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(exitCode);
}

} // namespace foundation
