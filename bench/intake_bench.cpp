// bureautool intake end to end: 500 one-record submission files, each with a key of its own to
// derive, into a summary of 10,000 kindergartens, run as the bureau's staff run it. The floor is
// what the engine's key derivations alone cost on all cores; the goal is at most 1.3 times the
// floor and a peak under 100 MB. The floor with OpenSSL's generic derivation is printed beside it.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <array>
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

}  // namespace
}  // namespace inspection
