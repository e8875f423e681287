/*
 * Appends records to a file from a background thread, one transaction each, until the time is up
 * or a step fails. The thread reports through two atomics, which the waiting methods read.
 */
#include "support/busy_writer.h"

#include "common/recordfile/record_engine.h"

namespace inspection::test_support {

// The thread starts at once and uses the atomics; they are declared before thread_ and so are
// ready by then.
BusyWriter::BusyWriter(const QString& path, const QString& password, int field_count,
                       std::function<QStringList(int)> record, std::chrono::milliseconds duration,
                       std::chrono::milliseconds hold)
    : thread_([this, path, password, field_count, record = std::move(record), duration, hold] {
          RecordEngine engine;
          if (engine.open_record_file(path, {}, password, field_count) != OpenError::none) {
              failed_ = true;
              return;
          }
          const auto end = std::chrono::steady_clock::now() + duration;
          // The time is checked after a commit, so even a duration of 0 writes one record.
          do {
              RecordTransaction transaction(engine);
              if (!transaction.active() || !engine.append_record(record(committed_))) {
                  failed_ = true;
                  return;
              }
              std::this_thread::sleep_for(hold);
              if (!transaction.commit()) {
                  failed_ = true;
                  return;
              }
              ++committed_;
          } while (std::chrono::steady_clock::now() < end);
      }) {}

BusyWriter::~BusyWriter() { finish(); }

// A failure ends the wait too, or it would never return.
void BusyWriter::wait_for_first_commit() const {
    while (committed_ == 0 && !failed_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int BusyWriter::finish() {
    // joinable() lets the destructor call this again after a test has.
    if (thread_.joinable()) thread_.join();
    return failed_ ? -1 : committed_.load();
}

}  // namespace inspection::test_support
