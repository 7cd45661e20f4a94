/*
 * Refuses a MIDI file that is malformed or plays for more than five minutes, giving a reason.
 * CheckMidiStructure builds a checker for one file; Check reads the header, then walks the chunks
 * until the promised number of tracks is found. CheckTrack collects tempo changes and the latest
 * end tick as it goes, and Seconds turns them into a time, so it must run after the last track.
 */
#include "platform/midi_structure.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr double kLongestSequenceSeconds = 60.0 * 5;

std::uint32_t BigEndian(const std::uint8_t* p, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// Walks the file's structure before FluidSynth sees it: every chunk inside the file, every
// event inside its track, every track closed by its end-of-track event; and times the sequence
// through its tempo changes, so that one too long to render is refused at once.
class MidiChecker {
public:
    // Only the pointer is kept, so the bytes must stay valid during Check. Tempo changes and the
    // last tick build up in the object, so each file needs a new one.
    MidiChecker(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Check(std::string& error) {
        if (size_ < 14 || std::memcmp(data_, "MThd", 4) != 0) return Fail(error, "no MIDI header");
        const std::uint32_t headerLength = BigEndian(data_ + 4, 4);
        const std::uint32_t format = BigEndian(data_ + 8, 2);
        const std::uint32_t tracks = BigEndian(data_ + 10, 2);
        const std::uint32_t division = BigEndian(data_ + 12, 2);
        // The header may be longer than six bytes; the upper bound keeps the first chunk's
        // position inside the file, so that size_ - at below cannot wrap.
        if (headerLength < 6 || headerLength > size_ - 8) return Fail(error, "bad MIDI header length");
        if (format > 2 || tracks == 0 || division == 0) return Fail(error, "bad MIDI header values");
        std::size_t at = 8 + headerLength;
        std::uint32_t found = 0;
        while (found < tracks) {
            if (size_ - at < 8) return Fail(error, "MIDI file ends before its last track");
            const std::uint32_t length = BigEndian(data_ + at + 4, 4);
            if (length > size_ - at - 8) return Fail(error, "MIDI chunk runs past the end of the file");
            // Chunks of other kinds are stepped over and do not count as tracks.
            if (std::memcmp(data_ + at, "MTrk", 4) == 0) {
                if (!CheckTrack(data_ + at + 8, length)) return Fail(error, "damaged MIDI track");
                ++found;
            }
            at += 8 + length;
        }
        if (Seconds(division) > kLongestSequenceSeconds) return Fail(error, "MIDI sequence longer than five minutes");
        return true;
    }

private:
    struct TempoChange {
        std::uint64_t tick;
        std::uint32_t microsecondsPerQuarter;
    };

    // Time of the last track's end, the tempo changes of every track applied in tick order.
    double Seconds(std::uint32_t division) {
        // With bit 15 set, ticks divide seconds directly and tempo plays no part: 0xE728 is 25
        // frames of 40 ticks, so 5000 ticks last 5 seconds.
        if (division & 0x8000u) {
            const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
            const int ticksPerFrame = static_cast<int>(division & 0xFFu);
            if (framesPerSecond <= 0 || ticksPerFrame == 0) return 0.0;
            return static_cast<double>(lastTick_) / (framesPerSecond * ticksPerFrame);
        }
        // Changes were collected track by track, so they need sorting; a stable sort lets the last
        // one read at a tick win.
        std::stable_sort(tempos_.begin(), tempos_.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        double seconds = 0.0;
        std::uint64_t tick = 0;
        std::uint32_t tempo = 500000;  // 120 beats a minute until the file says otherwise
        for (const TempoChange& change : tempos_) {
            if (change.tick >= lastTick_) break;
            // At 480 ticks a quarter, 960 ticks at tempo 500000 add 1 second; 480 more at 1000000
            // add another.
            seconds += static_cast<double>(change.tick - tick) * tempo / (1e6 * division);
            tick = change.tick;
            tempo = change.microsecondsPerQuarter;
        }
        return seconds + static_cast<double>(lastTick_ - tick) * tempo / (1e6 * division);
    }

    static bool Fail(std::string& error, const char* reason) {
        error = reason;
        return false;
    }

    // Takes seven bits from each byte, highest first, while bit 7 says that more follow: 0x81 0x48
    // gives 1 * 128 + 72 = 200. A fourth byte that still asks for more is refused.
    static bool ReadNumber(const std::uint8_t* p, std::size_t size, std::size_t& at, std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= size) return false;
            const std::uint8_t byte = p[at++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }

    bool CheckTrack(const std::uint8_t* p, std::size_t size) {
        std::size_t at = 0;
        std::uint8_t running = 0;
        std::uint64_t tick = 0;
        while (at < size) {
            std::uint32_t delta = 0;
            if (!ReadNumber(p, size, at, delta) || at >= size) return false;
            tick += delta;
            std::uint8_t status = p[at];
            if (status & 0x80) {
                ++at;
            } else if (running == 0) {
                return false;
            } else {
                // Running status: the byte at `at` is already the event's first data byte, so it
                // is not consumed here.
                status = running;
            }
            if (status == 0xFF) {
                if (at >= size) return false;
                const std::uint8_t type = p[at++];
                std::uint32_t length = 0;
                if (!ReadNumber(p, size, at, length) || length > size - at) return false;
                if (type == 0x51 && length == 3) {
                    const std::uint32_t tempo = BigEndian(p + at, 3);
                    if (tempo > 0) tempos_.push_back({tick, tempo});
                }
                at += length;
                // Bytes left in the chunk after this event are not looked at; Check moves on by
                // the chunk's length.
                if (type == 0x2F) {
                    lastTick_ = std::max(lastTick_, tick);
                    return true;
                }
                // A meta event cancels running status, so the next event must bring its own status
                // byte.
                running = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length = 0;
                if (!ReadNumber(p, size, at, length) || length > size - at) return false;
                at += length;
                running = 0;
            } else if (status >= 0xF0) {
                return false;
            } else {
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const std::size_t dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
                if (size - at < dataBytes) return false;
                for (std::size_t i = 0; i < dataBytes; ++i) {
                    if (p[at + i] & 0x80) return false;
                }
                at += dataBytes;
                running = status;
            }
        }
        return false;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::vector<TempoChange> tempos_;
    std::uint64_t lastTick_ = 0;
};

}  // namespace

bool CheckMidiStructure(const std::uint8_t* data, std::size_t size, std::string& error) {
    if (!data) {
        error = "no MIDI header";
        return false;
    }
    return MidiChecker(data, size).Check(error);
}

}  // namespace platform
