// One request at a time answered with JSON on the loopback fixture server, a GET with the fields
// in the query and a form POST: the HTTP client (worker thread, JSON parsed, callback on the main
// loop) against a plain libcurl easy handle reused for every request that parses the same
// answer; and the client's resident memory over 10,000 requests.
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/FixtureServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fstream>
#include <unistd.h>

namespace {

const net::HttpFields kFields = {{"phone", "13800000000"}, {"password", "secret 密码"}};
const char* kAnswer = R"({"code":"0000","data":{"uid":"7","name":"名字","list":[1,2,3]}})";

testsupport::FixtureServer& server() {
    static testsupport::FixtureServer* fixture = [] {
        auto* created = new testsupport::FixtureServer();
        created->setRecording(false);
        created->setReply(
            testsupport::FixtureServer::Reply::json(nlohmann::ordered_json::parse(kAnswer)));
        return created;
    }();
    return *fixture;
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

void BM_CurlEasy(benchmark::State& state, Method method) {
    CURL* easy = curl_easy_init();
    const std::string form = escapedForm(easy);
    const std::string url =
        server().url("/dOzirev/LoginInq") + (method == Method::Get ? "?" + form : "");
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    if (method == Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, form.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK ||
            !nlohmann::ordered_json::parse(body, nullptr, false).is_object()) {
            state.SkipWithError("request failed");
            break;
        }
    }
    curl_easy_cleanup(easy);
}
BENCHMARK_CAPTURE(BM_CurlEasy, Get, Method::Get)->UseRealTime()->ComputeStatistics("min", least);
BENCHMARK_CAPTURE(BM_CurlEasy, PostForm, Method::Post)
    ->UseRealTime()
    ->ComputeStatistics("min", least);

// The same GET on the calling thread through a multi handle with a new easy handle each time, as
// the client's worker drives it: what the multi interface and the handle set-up cost.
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
