// One request at a time answered with JSON by a loopback server of one thread, a GET with the
// fields in the query and a form POST: the HTTP client (driven from the main loop, JSON parsed,
// callback on the loop) against a plain libcurl easy handle reused for every request that escapes
// the same fields and parses the same answer, also in turns within one run with the wall time and
// the calling thread's and the process's CPU time of each; and the client's resident memory over
// 10,000 requests. Both sides meet the same server thread: where the scheduler runs it decides
// the cost of a request, a preemption a request when it runs on the calling thread's CPU, a wait
// a request when it runs on another, which the turns count.
#include "bench/OneThreadServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TransferCache.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <curl/curl.h>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const net::HttpFields kFields = {{"phone", "13800000000"}, {"password", "secret 密码"}};
const char* kAnswer = R"({"code":"0000","data":{"uid":"7","name":"名字","list":[1,2,3]}})";

bench::OneThreadServer& server() {
    static auto* served = new bench::OneThreadServer(nlohmann::ordered_json::parse(kAnswer).dump());
    return *served;
}

enum class Method { Get, Post };

// Sends one request and runs the main loop until its callback ran; false on a failure.
bool sendAndWait(net::HttpClient& client, const std::string& url, Method method = Method::Post) {
    bool done = false;
    bool ok = false;
    auto success = [&](const nlohmann::ordered_json& answer) {
        ok = answer.is_object();
        done = true;
    };
    auto failure = [&](const net::HttpError&) { done = true; };
    if (method == Method::Get) {
        client.get(url, kFields, success, failure);
    } else {
        client.post(url, kFields, success, failure);
    }
    foundation::RunLoop::main().runUntil([&] { return done; }, 10);
    return ok;
}

void BM_Client(benchmark::State& state, Method method) {
    const std::string url = server().url("/dOzirev/LoginInq");
    net::HttpClient client(30);
    for (auto _ : state) {
        if (!sendAndWait(client, url, method)) {
            state.SkipWithError("request failed");
            break;
        }
    }
}
// The least of the repetitions' times: on a busy machine the one least disturbed.
double least(const std::vector<double>& times) {
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK_CAPTURE(BM_Client, Get, Method::Get)->UseRealTime()->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(BM_Client, PostForm, Method::Post)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

std::size_t receive(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The fields as a form, escaped by libcurl.
std::string escapedForm(CURL* easy) {
    std::string form;
    for (const auto& [name, value] : kFields) {
        char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        form += (form.empty() ? "" : "&") + std::string(n) + "=" + v;
        curl_free(n);
        curl_free(v);
    }
    return form;
}

// A plain libcurl easy handle reused for every request, doing a request's work as the client
// does: the fields escaped into the query or the body, the same request headers (the client's
// lists, so that both send the same bytes), no signals, the answer parsed.
class ReusedEasy {
public:
    explicit ReusedEasy(Method method)
        : easy_(curl_easy_init()), method_(method), address_(server().url("/dOzirev/LoginInq")) {
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER,
                         headers_.headers(*net::CurlLibrary::get(),
                                          method == Method::Get ? net::HttpRequest::Method::Get
                                                                : net::HttpRequest::Method::Post));
    }
    ~ReusedEasy() { curl_easy_cleanup(easy_); }
    ReusedEasy(const ReusedEasy&) = delete;
    ReusedEasy& operator=(const ReusedEasy&) = delete;

    // One request; false on a failure.
    bool perform() {
        body_.clear();
        form_ = escapedForm(easy_);
        if (method_ == Method::Get) {
            url_ = address_ + "?" + form_;
        } else {
            url_ = address_;
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, form_.c_str());
        }
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        return curl_easy_perform(easy_) == CURLE_OK &&
               nlohmann::ordered_json::parse(body_, nullptr, false).is_object();
    }

private:
    net::TransferCache headers_;
    CURL* easy_;
    Method method_;
    std::string address_;
    std::string form_;
    std::string url_;
    std::string body_;
};

void BM_CurlEasy(benchmark::State& state, Method method) {
    ReusedEasy easy(method);
    for (auto _ : state) {
        if (!easy.perform()) {
            state.SkipWithError("request failed");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_CurlEasy, Get, Method::Get)->UseRealTime()->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(BM_CurlEasy, PostForm, Method::Post)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// Seconds on the steady clock.
double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU seconds of a clock: the calling thread's or the whole process's.
double cpuSeconds(clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

// The median of some values.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times the calling thread gave up its CPU to wait, and was taken off it for another thread.
std::pair<long, long> switches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

// Wall time, the calling thread's CPU time and the whole process's (the server thread's too) of
// each turn, a request's, and the calling thread's waits and preemptions.
struct Spent {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> processCpu;
    std::vector<double> waits;
    std::vector<double> preempted;

    // Runs `turn` requests and keeps what one took; false when a request failed.
    bool add(int turn, const std::function<bool()>& requests) {
        const auto switchesBefore = switches();
        const double wallBefore = wallSeconds();
        const double threadBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const bool ok = requests();
        cpu.push_back((cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore) / turn);
        processCpu.push_back((cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) / turn);
        wall.push_back((wallSeconds() - wallBefore) / turn);
        const auto switchesAfter = switches();
        waits.push_back(static_cast<double>(switchesAfter.first - switchesBefore.first) / turn);
        preempted.push_back(static_cast<double>(switchesAfter.second - switchesBefore.second) /
                            turn);
        return ok;
    }
};

// The client's requests and the reused easy handle's in turns of kTurn requests each, in one
// run: the medians over the turns of the wall, calling-thread CPU and process CPU microseconds a
// request of each and of the waits and preemptions a request, and the median over the pairs of
// turns of the client's over the easy handle's, which compares turns run under the same
// conditions: a run where the server thread moves between CPUs mixes two costs in each side's
// turns, whose medians then land on either.
void BM_ClientOverCurlEasy(benchmark::State& state, Method method) {
    constexpr int kTurn = 100;
    const std::string url = server().url("/dOzirev/LoginInq");
    net::HttpClient client(30);
    ReusedEasy easy(method);
    Spent byClient;
    Spent byEasy;
    for (auto _ : state) {
        const bool ok = byClient.add(kTurn, [&] {
            for (int i = 0; i < kTurn; ++i) {
                if (!sendAndWait(client, url, method)) {
                    return false;
                }
            }
            return true;
        }) && byEasy.add(kTurn, [&] {
            for (int i = 0; i < kTurn; ++i) {
                if (!easy.perform()) {
                    return false;
                }
            }
            return true;
        });
        if (!ok) {
            state.SkipWithError("request failed");
            return;
        }
    }
    auto ratio = [](const std::vector<double>& client, const std::vector<double>& easy) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < client.size(); ++i) {
            ratios.push_back(client[i] / easy[i]);
        }
        return median(ratios);
    };
    state.counters["client_wall_us"] = median(byClient.wall) * 1e6;
    state.counters["client_cpu_us"] = median(byClient.cpu) * 1e6;
    state.counters["client_process_cpu_us"] = median(byClient.processCpu) * 1e6;
    state.counters["easy_wall_us"] = median(byEasy.wall) * 1e6;
    state.counters["easy_cpu_us"] = median(byEasy.cpu) * 1e6;
    state.counters["easy_process_cpu_us"] = median(byEasy.processCpu) * 1e6;
    state.counters["client_waits"] = median(byClient.waits);
    state.counters["easy_waits"] = median(byEasy.waits);
    state.counters["client_preempted"] = median(byClient.preempted);
    state.counters["easy_preempted"] = median(byEasy.preempted);
    state.counters["wall_ratio"] = ratio(byClient.wall, byEasy.wall);
    state.counters["cpu_ratio"] = ratio(byClient.cpu, byEasy.cpu);
    state.counters["process_cpu_ratio"] = ratio(byClient.processCpu, byEasy.processCpu);
}
BENCHMARK_CAPTURE(BM_ClientOverCurlEasy, Get, Method::Get)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClientOverCurlEasy, PostForm, Method::Post)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same GET on the calling thread through a multi handle with a new easy handle each time, as
// the client drives it: what the multi interface and the handle set-up cost.
void BM_CurlMultiNewEasy(benchmark::State& state) {
    CURLM* multi = curl_multi_init();
    CURL* escaper = curl_easy_init();
    const std::string url = server().url("/dOzirev/LoginInq") + "?" + escapedForm(escaper);
    curl_easy_cleanup(escaper);
    std::string body;
    for (auto _ : state) {
        CURL* easy = curl_easy_init();
        body.clear();
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            if (running > 0) {
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            }
        }
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(multi, &queued);
        const bool ok = message && message->data.result == CURLE_OK;
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        if (!ok || !nlohmann::ordered_json::parse(body, nullptr, false).is_object()) {
            state.SkipWithError("request failed");
            break;
        }
    }
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_CurlMultiNewEasy)->UseRealTime()->ComputeStatistics("min", least);

// Resident set size in KiB.
double residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

void BM_ClientMemoryOver10000Requests(benchmark::State& state) {
    const std::string url = server().url("/dOzirev/LoginInq");
    net::HttpClient client(30);
    for (int i = 0; i < 200; ++i) {
        sendAndWait(client, url);
    }
    const double before = residentKiB();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            if (!sendAndWait(client, url)) {
                state.SkipWithError("request failed");
                return;
            }
        }
    }
    state.counters["rss_before_KiB"] = before;
    state.counters["rss_after_KiB"] = residentKiB();
}
BENCHMARK(BM_ClientMemoryOver10000Requests)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
