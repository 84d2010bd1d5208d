// SPDX-FileCopyrightText: 2026 The GRIM VAULT 2 Item Box Editor contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A figure beside its peer in the same run: the two run in turns, A B then
// B A, and the counters give each one's median time and the median of the
// per-round ratios, so the noise of a shared machine falls on both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace kel::bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Action>
double Seconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ours and peer each run one round and return the seconds it took, so that
// setting up and tearing down can stay outside. Ours is the iteration's time
// for benchmarks with manual time.
template <typename Ours, typename Peer>
void CompareWithPeer(benchmark::State& state, Ours ours, Peer peer)
{
    std::vector<double> a, b, ratios;
    bool oursFirst = true;
    for (auto _ : state) {
        double ta = 0, tb = 0;
        if (oursFirst) {
            ta = ours();
            tb = peer();
        } else {
            tb = peer();
            ta = ours();
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(ta);
        a.push_back(ta);
        b.push_back(tb);
        ratios.push_back(ta / std::max(tb, 1e-12));
    }
    state.counters["ours_ms"] = Median(a) * 1e3;
    state.counters["peer_ms"] = Median(b) * 1e3;
    state.counters["ratio"] = Median(ratios);
}

// Both timed whole.
template <typename Ours, typename Peer>
void TimeAgainstPeer(benchmark::State& state, Ours ours, Peer peer)
{
    CompareWithPeer(state, [&] { return Seconds(ours); }, [&] { return Seconds(peer); });
}

}  // namespace kel::bench
