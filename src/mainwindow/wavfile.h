#pragma once

#include <QString>
#include <optional>

namespace WavFile {

// The playing time of a PCM wave file in milliseconds, read from its header;
// nothing when the file is not a wave file that the sound system can play.
std::optional<qint64> DurationMs(const QString& fileName);

} // namespace WavFile
