#pragma once

#include <QByteArray>
#include <cstdio>

// A C stream's bytes as they are, for the standard streams of either system.
namespace inspection {

// Every byte up to the stream's end.
QByteArray read_all_bytes(std::FILE* stream);

// Writes the bytes and flushes them; false when they could not all be written.
bool write_all_bytes(std::FILE* stream, const QByteArray& bytes);

}  // namespace inspection
