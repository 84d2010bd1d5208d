// A figure beside its peer in the same run: the two run in turns (A B A B),
// and the counters give each one's median time and the median of the
// per-round ratios, so the noise of a shared machine falls on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kel::bench {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// subject and peer each return the milliseconds they measured themselves.
template <typename Subject, typename Peer>
void CompareWithPeer(benchmark::State& state, Subject subject, Peer peer)
{
    std::vector<double> subjectTimes, peerTimes, ratios;
    for (auto _ : state) {
        subjectTimes.push_back(subject());
        peerTimes.push_back(peer());
        ratios.push_back(subjectTimes.back() / std::max(peerTimes.back(), 1e-9));
    }
    state.counters["ms"] = Median(subjectTimes);
    state.counters["peer_ms"] = Median(peerTimes);
    state.counters["ratio"] = Median(ratios);
}

// The milliseconds action takes.
template <typename Action>
double Milliseconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <typename Subject, typename Peer>
void TimeAgainstPeer(benchmark::State& state, Subject subject, Peer peer)
{
    CompareWithPeer(state, [&] { return Milliseconds(subject); }, [&] { return Milliseconds(peer); });
}

}  // namespace kel::bench
