#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <array>

#include "common/record/kindergarten_fields.h"
#include "common/recordfile/derived_keys.h"
#include "common/recordfile/pbkdf2_hmac_sha1.h"
#include "common/recordfile/record_engine.h"
#include "common/recordfile/record_file_watch.h"
#include "common/settings/record_password.h"

namespace inspection {
namespace {

const QString password = default_record_password();

// A temporary file of `records` kindergarten records, made once per process and size.
QString file_of(int records) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QString("records-%1.edb").arg(records));
    if (QFile::exists(path)) return path;
    create_record_file(path, password, kindergarten_field_count);
    RecordEngine engine;
    engine.open_record_file(path, {}, password, kindergarten_field_count);
    RecordTransaction transaction(engine);
    for (int r = 1; r <= records; ++r) {
        engine.append_blank_record();
        for (int n = 1; n <= kindergarten_field_count; ++n) {
            engine.write_field(n, QString("%1-%2").arg(r).arg(n));
        }
    }
    transaction.commit();
    return path;
}

// One record key, as the engine derives it for every file it opens; the counter compares it
// with OpenSSL's generic derivation of the same key.
void derive_a_record_key(benchmark::State& state) {
    const QByteArray secret = password.toUtf8();
    const auto* secret_bytes = reinterpret_cast<const unsigned char*>(secret.constData());
    const std::array<unsigned char, record_salt_size> salt{1, 2, 3};
    std::array<unsigned char, record_key_size> key{};
    for (auto _ : state) {
        pbkdf2_hmac_sha1(secret_bytes, static_cast<size_t>(secret.size()), salt.data(), salt.size(),
                         record_kdf_iterations, key.data(), key.size());
        benchmark::DoNotOptimize(key);
    }
    QElapsedTimer timer;
    timer.start();
    PKCS5_PBKDF2_HMAC_SHA1(secret.constData(), static_cast<int>(secret.size()), salt.data(),
                           static_cast<int>(salt.size()), record_kdf_iterations, record_key_size,
                           key.data());
    state.counters["openssl_ms"] = static_cast<double>(timer.nsecsElapsed()) / 1e6;
}
BENCHMARK(derive_a_record_key)->Unit(benchmark::kMillisecond);

// Makes a file of `records` records current in the engine.
void open_file_of(RecordEngine& engine, int records) {
    engine.open_record_file(file_of(records), {}, password, kindergarten_field_count);
}

void open_a_file(benchmark::State& state) {
    const QString path = file_of(1);
    for (auto _ : state) {
        RecordEngine engine;
        benchmark::DoNotOptimize(engine.open_record_file(path, {}, password, 50));
    }
}
BENCHMARK(open_a_file)->Unit(benchmark::kMillisecond);

void open_an_open_file_again(benchmark::State& state) {
    const QString path = file_of(1);
    RecordEngine engine;
    engine.open_record_file(path, {}, password, 50);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.open_record_file(path, {}, password, 50));
    }
}
BENCHMARK(open_an_open_file_again)->Unit(benchmark::kMicrosecond);

// Opening a closed 10,000-record file again and searching all of it, as every bureau command
// does: a new engine decrypts every page again (argument 0); the engine that closed the file
// kept its connection and cached pages (argument 1).
void reopen_a_closed_file_and_search_it(benchmark::State& state) {
    const QString path = file_of(10000);
    RecordEngine keeping;
    for (auto _ : state) {
        RecordEngine fresh;
        RecordEngine& engine = state.range(0) == 0 ? fresh : keeping;
        engine.open_record_file(path, {}, password, 50);
        benchmark::DoNotOptimize(engine.find_record(1, QStringLiteral("no such text")));
        engine.close_all_record_files();
    }
}
BENCHMARK(reopen_a_closed_file_and_search_it)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void append_one_record_in_its_own_commit(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("append.edb");
    create_record_file(path, password, 50);
    RecordEngine engine;
    engine.open_record_file(path, {}, password, 50);
    const QStringList fields(50, QStringLiteral("12.50"));
    for (auto _ : state) {
        RecordTransaction transaction(engine);
        engine.append_record(fields);
        transaction.commit();
    }
}
BENCHMARK(append_one_record_in_its_own_commit)->Unit(benchmark::kMillisecond);

void read_every_field_of_10000_records(benchmark::State& state) {
    RecordEngine engine;
    open_file_of(engine, 10000);
    for (auto _ : state) {
        qsizetype total = 0;
        engine.for_each_record([&](const QStringList& record) {
            for (const QString& field : record) total += field.size();
        });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(read_every_field_of_10000_records)->Unit(benchmark::kMillisecond);

// All records held at once, as a command that needs them together (a re-encrypted copy) does.
void read_10000_records_into_one_list(benchmark::State& state) {
    RecordEngine engine;
    open_file_of(engine, 10000);
    for (auto _ : state) {
        const auto records = engine.read_all_records();
        benchmark::DoNotOptimize(records->data());
    }
}
BENCHMARK(read_10000_records_into_one_list)->Unit(benchmark::kMillisecond);

// Stepping through the records one by one, as a window or a statistics pass does.
void step_through_10000_records_reading_every_field(benchmark::State& state) {
    RecordEngine engine;
    open_file_of(engine, 10000);
    for (auto _ : state) {
        qsizetype total = 0;
        const int count = engine.record_count();
        for (int r = 1; r <= count; ++r) {
            engine.go_to_record(r);
            for (int n = 1; n <= 50; ++n) total += engine.read_field(n).size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(step_through_10000_records_reading_every_field)->Unit(benchmark::kMillisecond);

// Arg 1: the last record holds the text; arg 0: no record does, as for nearly every record an
// import tests for duplicates.
void find_record_over_10000_records(benchmark::State& state) {
    RecordEngine engine;
    open_file_of(engine, 10000);
    const QString text = state.range(0) ? QStringLiteral("10000-3") : QStringLiteral("none");
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.find_record(3, text));
    }
}
BENCHMARK(find_record_over_10000_records)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One look of the season windows' watch at an unchanged file of 10,000 records, as it looks every
// second while a window is shown. Goal: well under a millisecond, so that the look never stalls
// the window.
void look_at_an_unchanged_file_of_10000_records(benchmark::State& state) {
    RecordFileWatch watch(file_of(10000), [] { return password.toUtf8(); });
    for (auto _ : state) benchmark::DoNotOptimize(watch.changed());
}
BENCHMARK(look_at_an_unchanged_file_of_10000_records)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace inspection
