/*
 * Hands the standard streams straight to the shared byte helpers; read_stdin_line therefore reads
 * to the end of input before it cuts out the first line.
 */
#include "common/console/standard_streams.h"

#include "common/console/stream_bytes.h"

#include <unistd.h>

#include <cstdio>

namespace inspection {

QByteArray read_stdin() { return read_all_bytes(stdin); }

QByteArray read_stdin_line() { return first_line(read_stdin()); }

bool write_stdout(const QByteArray& bytes) { return write_all_bytes(stdout, bytes); }

void write_stderr(const QByteArray& bytes) { write_all_bytes(stderr, bytes); }

bool stderr_is_terminal() { return ::isatty(STDERR_FILENO) == 1; }

}  // namespace inspection
