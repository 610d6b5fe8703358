// SPDX-FileCopyrightText: 2026 The Tumbrik authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the stone sound: a short two-note chime, 16-bit PCM mono WAV.
// Usage: makechime OUTPUT.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {
constexpr int SampleRate = 44100;
constexpr double Seconds = 0.3;
// Qt's sound effect stops its audio sink before the sink has played what it
// buffered, about a tenth of a second: the tail it drops must be silence.
constexpr double SilentTail = 0.15;
constexpr double Pi = 3.14159265358979323846;

// A bell-like note: a fundamental with two softer, faster-fading overtones.
double bell(double t, double frequency)
{
    if (t < 0) return 0;
    const double attack = std::min(1.0, t / 0.004);
    return attack * (std::exp(-t * 14) * std::sin(2 * Pi * frequency * t) +
                     0.35 * std::exp(-t * 24) * std::sin(2 * Pi * 2.76 * frequency * t) +
                     0.15 * std::exp(-t * 36) * std::sin(2 * Pi * 5.40 * frequency * t));
}

std::vector<std::int16_t> chime()
{
    const int count = static_cast<int>(SampleRate * Seconds);
    std::vector<std::int16_t> samples(
        static_cast<std::size_t>(SampleRate * (Seconds + SilentTail)));
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / SampleRate;
        // The last 20 ms fade to silence, so the sound ends without a click.
        const double fade = std::min(1.0, (Seconds - t) / 0.02);
        const double value = 0.5 * bell(t, 1318.5) + 0.45 * bell(t - 0.07, 1760.0);
        samples[i] = static_cast<std::int16_t>(std::lround(fade * value * 0.8 * 32767));
    }
    return samples;
}

void put16(std::ofstream& out, std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makechime OUTPUT.wav\n");
        return 2;
    }
    const std::vector<std::int16_t> samples = chime();
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, SampleRate);
    put32(out, SampleRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : samples)
        put16(out, std::uint16_t(s));
    out.close();
    if (!out) {
        std::fprintf(stderr, "makechime: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
