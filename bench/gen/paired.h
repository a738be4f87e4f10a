#pragma once
// A save and its floor timed in turn within one benchmark, so both meet the
// same disk: a shared disk's syncs vary more from one second to the next
// than the two differ. Each round times both sides, wall clock and this
// thread's CPU, and alternates which side goes first. The benchmark's own
// time is the save's wall time (manual time); its counters are the medians:
// "floor_ms", "cpu_ms", "floor_cpu_ms", and the ratios "vs_floor" (wall) and
// "vs_floor_cpu". reportFastest adds each side's fastest round: on a busy
// machine a round's wall time holds the waits for a core, which only add, so
// the fastest of many rounds of each side is the nearest to its own cost.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace vv::bench {

class PairedTimes {
public:
    // Runs `side` (returning false on failure) and notes its wall and CPU milliseconds.
    template <class F>
    bool time(bool floor, F&& side)
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        const bool ok = side();
        const double cpu = threadCpuMs() - cpuStart;
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (floor ? m_floorWall : m_saveWall).push_back(wall);
        (floor ? m_floorCpu : m_saveCpu).push_back(cpu);
        return ok;
    }
    // One round: the save and the floor, in the order the round's number gives.
    template <class Save, class Floor>
    bool round(benchmark::State& state, Save&& save, Floor&& floor)
    {
        return round(state, save, floor, [](bool) {});
    }
    // The same, `before(floor)` run untimed ahead of each side (to put the
    // files back as each side expects them).
    template <class Save, class Floor, class Before>
    bool round(benchmark::State& state, Save&& save, Floor&& floor, Before&& before)
    {
        const bool floorFirst = (m_rounds++ % 2) == 1;
        const auto side = [&](bool isFloor) {
            before(isFloor);
            return isFloor ? time(true, floor) : time(false, save);
        };
        const bool ok = floorFirst ? side(true) && side(false) : side(false) && side(true);
        if (ok)
            state.SetIterationTime(m_saveWall.back() / 1000);
        return ok;
    }
    void report(benchmark::State& state) const
    {
        const double floorWall = median(m_floorWall), floorCpu = median(m_floorCpu);
        state.counters["floor_ms"] = floorWall;
        state.counters["cpu_ms"] = median(m_saveCpu);
        state.counters["floor_cpu_ms"] = floorCpu;
        state.counters["vs_floor"] = floorWall > 0 ? median(m_saveWall) / floorWall : 0;
        state.counters["vs_floor_cpu"] = floorCpu > 0 ? median(m_saveCpu) / floorCpu : 0;
    }

    // The same, with the fastest round's wall time of each side: "fastest_ms",
    // "floor_fastest_ms" and their ratio "vs_floor_fastest".
    void reportFastest(benchmark::State& state) const
    {
        report(state);
        const double save = fastest(m_saveWall), floor = fastest(m_floorWall);
        state.counters["fastest_ms"] = save;
        state.counters["floor_fastest_ms"] = floor;
        state.counters["vs_floor_fastest"] = floor > 0 ? save / floor : 0;
    }

private:
    static double fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    static double threadCpuMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }

    std::vector<double> m_saveWall, m_saveCpu, m_floorWall, m_floorCpu;
    long m_rounds = 0;
};

} // namespace vv::bench
