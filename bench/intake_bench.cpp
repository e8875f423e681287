// bureautool intake end to end: 500 one-record submission files, each with a key of its own to
// derive, into a summary of 10,000 kindergartens, run as the bureau's staff run it. The floor is
// what the engine's key derivations alone cost on all cores; the goal is at most 1.3 times the
// floor and a peak under 100 MB. The floor with OpenSSL's generic derivation is printed beside it.
// The second benchmark takes the same season into a small and a large summary, imported and
// tried, for the ratios of one run: an intake's time must not grow with the summary.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <string>
#include <thread>

#include "bench/process_usage.h"
#include "bench/submission_season.h"
#include "common/bureau/bureau_program.h"
#include "common/record/program_layout.h"
#include "common/recordfile/derived_keys.h"
#include "common/recordfile/pbkdf2_hmac_sha1.h"

namespace inspection {
namespace {

constexpr int summary_size = 10000;
constexpr int submission_count = 500;
// One key derivation on one core, timed by the mean of ten: the engine's, which every file the
// tool opens costs, or OpenSSL's generic one of the same key, for comparison.
template <typename Derive>
double one_derivation_ms(Derive derive) {
    const QByteArray password = QByteArrayLiteral("password");
    const std::array<unsigned char, record_salt_size> salt{};
    std::array<unsigned char, record_key_size> key{};
    constexpr int rounds = 10;
    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < rounds; ++n) {
        derive(reinterpret_cast<const unsigned char*>(password.constData()),
               static_cast<size_t>(password.size()), salt.data(), salt.size(), key.data());
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds;
}

double engine_derivation_ms() {
    return one_derivation_ms([](const unsigned char* password, size_t password_size,
                                const unsigned char* salt, size_t salt_size, unsigned char* key) {
        pbkdf2_hmac_sha1(password, password_size, salt, salt_size, record_kdf_iterations, key,
                         record_key_size);
    });
}

double openssl_derivation_ms() {
    return one_derivation_ms([](const unsigned char* password, size_t password_size,
                                const unsigned char* salt, size_t salt_size, unsigned char* key) {
        PKCS5_PBKDF2_HMAC_SHA1(reinterpret_cast<const char*>(password),
                               static_cast<int>(password_size), salt, static_cast<int>(salt_size),
                               record_kdf_iterations, record_key_size, key);
    });
}

void intake_a_season(benchmark::State& state) {
    static const bench::SubmissionSeason season(summary_size, submission_count);
    const double per_core =
        submission_count / static_cast<double>(std::max(1u, std::thread::hardware_concurrency()));
    const double floor_ms = per_core * engine_derivation_ms();
    const double openssl_floor_ms = per_core * openssl_derivation_ms();
    double total_ms = 0;
    for (auto _ : state) {
        // Every run starts from the same summary; only the tool's run is timed.
        season.restore_summary();
        QElapsedTimer timer;
        timer.start();
        QProcess tool;
        tool.start(QStringLiteral(BUREAUTOOL), {QStringLiteral("--dir"), season.layout.dir(),
                                                QStringLiteral("intake"), season.arrivals});
        if (!tool.waitForFinished(-1) || tool.exitCode() != 0) std::abort();
        total_ms += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["floor_ms"] = floor_ms;
    state.counters["openssl_floor_ms"] = openssl_floor_ms;
    state.counters["ratio"] = total_ms / static_cast<double>(state.iterations()) / floor_ms;
    if (const std::optional<bench::ChildrenUsage> children = bench::children_usage()) {
        state.counters["peak_MB"] = static_cast<double>(children->peak_memory_kib) / 1024.0;
        // The tool's processor time per run, all threads: the derivations and the merging.
        state.counters["cpu_ms"] = children->cpu_ms / static_cast<double>(state.iterations());
    }
}
BENCHMARK(intake_a_season)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// What one run of the tool took: its wall time and its processor time, all threads.
struct ToolTime {
    double wall_ms = 0;
    double cpu_ms = 0;

    ToolTime& operator+=(const ToolTime& other) {
        wall_ms += other.wall_ms;
        cpu_ms += other.cpu_ms;
        return *this;
    }
};

ToolTime timed_intake(const bench::SubmissionSeason& season, const QString& summary, bool dry_run) {
    season.restore_summary(summary);
    const double cpu_before = bench::children_usage() ? bench::children_usage()->cpu_ms : 0;
    QStringList arguments = {QStringLiteral("--dir"), season.layout.dir(),
                             QStringLiteral("intake")};
    if (dry_run) arguments.append(QStringLiteral("--dry-run"));
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.start(QStringLiteral(BUREAUTOOL), arguments << season.arrivals);
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0) std::abort();
    ToolTime time{.wall_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6, .cpu_ms = 0};
    if (const std::optional<bench::ChildrenUsage> children = bench::children_usage()) {
        time.cpu_ms = children->cpu_ms - cpu_before;
    }
    return time;
}

// The same season's files into a summary of 10,000 kindergartens and into one of 65,000, each
// imported and tried (--dry-run), the four runs taking turns so that the machine's load falls
// on them alike. The goals, as ratios of this one run: the larger summary's import at most 1.2
// times the smaller's, a trial never slower than the import, the processor time near the key
// derivations' (one per file) and the wall time near those spread over the cores.
void intake_into_summaries_of_two_sizes(benchmark::State& state) {
    constexpr int small_size = 10000;
    constexpr int large_size = 65000;
    constexpr int files = 612;
    static const bench::SubmissionSeason season(large_size, files);
    static const QString small_summary = season.add_summary(small_size);
    const double cores = std::max(1u, std::thread::hardware_concurrency());
    const double cpu_floor_ms = files * engine_derivation_ms();
    std::array<ToolTime, 4> times{};  // import small, import large, trial small, trial large
    bool reversed = false;            // every other iteration runs the four the other way round
    for (auto _ : state) {
        double large_import_ms = 0;
        for (int turn = 0; turn < 4; ++turn) {
            const int run = reversed ? 3 - turn : turn;
            const ToolTime time =
                timed_intake(season, run % 2 == 0 ? small_summary : season.pristine, run >= 2);
            if (run == 1) large_import_ms = time.wall_ms;
            times[static_cast<size_t>(run)] += time;
        }
        reversed = !reversed;
        state.SetIterationTime(large_import_ms / 1e3);
    }
    const double iterations = static_cast<double>(state.iterations());
    const char* names[] = {"import_10k", "import_65k", "trial_10k", "trial_65k"};
    for (size_t run = 0; run < times.size(); ++run) {
        state.counters[std::string(names[run]) + "_ms"] = times[run].wall_ms / iterations;
        state.counters[std::string(names[run]) + "_cpu_ms"] = times[run].cpu_ms / iterations;
    }
    state.counters["import_65k_per_10k"] = times[1].wall_ms / times[0].wall_ms;
    state.counters["trial_per_import_10k"] = times[2].wall_ms / times[0].wall_ms;
    state.counters["trial_per_import_65k"] = times[3].wall_ms / times[1].wall_ms;
    state.counters["cpu_floor_ms"] = cpu_floor_ms;
    state.counters["import_65k_cpu_per_floor"] = times[1].cpu_ms / iterations / cpu_floor_ms;
    state.counters["import_65k_wall_per_floor"] =
        times[1].wall_ms / iterations / (cpu_floor_ms / cores);
}
BENCHMARK(intake_into_summaries_of_two_sizes)
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace inspection
