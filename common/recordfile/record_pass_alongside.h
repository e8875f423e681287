#pragma once

#include <functional>
#include <span>

#include "common/recordfile/record_engine.h"

namespace inspection {

// for_each_record_fields on two threads: this one steps through the current file and copies the
// chosen fields out of it a batch of records at a time, while another thread visits the records
// of the batches before. For a pass whose visit costs about as much as the reading, which then
// takes about the time of the longer of the two. visit is called on that other thread, in record
// order, and must not use the engine; the result is for_each_record_fields's.
bool for_each_record_fields_alongside(RecordEngine& engine, std::span<const int> fields,
                                      const std::function<void(FieldViews record)>& visit);

}  // namespace inspection
