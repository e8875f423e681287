#pragma once

#include <QString>

#include "support/child_process.h"

// Between the child jobs' table and the two ways of starting a child.
namespace inspection::test_support {

// The option of the command line that names a child job.
inline constexpr char child_job_option[] = "--child-job";

// The job registered under name; nullptr when there is none.
const ChildJob* find_child_job(const QString& name);

// Keeps the standard output from changing the bytes written to it (line ends on Windows).
void make_stdout_binary();

}  // namespace inspection::test_support
