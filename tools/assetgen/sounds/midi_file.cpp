/*
 * Builds a MIDI file in memory from a score. Events are first gathered with absolute ticks, then
 * TrackChunk sorts them and turns the ticks into the gaps that the format stores. Each track body
 * is finished before its header, because the header holds the body's length; likewise the file
 * header waits for the track count. Ties at one tick are ordered as in the FluidSynth renderer, so
 * a change to that order concerns both.
 */
#include "midi_file.h"

#include <algorithm>

namespace assetgen {
namespace {

struct TimedBytes {
    int tick;
    int order;  // at equal ticks: settings, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

// Splits the value into 7-bit groups, lowest first, and writes them highest first with the top bit
// set on all but the last. 200 becomes 0x81 0x48, and zero still yields one byte. Five groups are
// enough for 32 bits.
void PutVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(groups[--count] | 0x80);
    out.push_back(groups[0]);
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back((value >> (8 * i)) & 0xFF);
}

std::vector<std::uint8_t> Meta(std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0xFF, type};
    PutVarLength(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// The tempo takes three bytes: 500000 microseconds is 07 A1 20. In the metre event the 2 is a
// power of two, so beats are quarter notes.
std::vector<TimedBytes> ConductorEvents(const Score& score) {
    const std::vector<std::uint8_t> name(score.title.begin(), score.title.end());
    const std::uint32_t tempo = static_cast<std::uint32_t>(score.microsecondsPerQuarter);
    return {
        {0, 0, Meta(0x03, name)},
        {0, 0, Meta(0x58, {static_cast<std::uint8_t>(score.beatsPerBar), 2, 24, 8})},
        {0, 0, Meta(0x51, {static_cast<std::uint8_t>(tempo >> 16), static_cast<std::uint8_t>(tempo >> 8),
                           static_cast<std::uint8_t>(tempo)})},
    };
}

// A negative channel selects all channels. The result is left unsorted for TrackChunk.
std::vector<TimedBytes> ChannelEvents(const Score& score, int channel) {
    std::vector<TimedBytes> events;
    for (const ScoreControl& c : score.controls) {
        if (channel >= 0 && c.channel != channel) continue;
        // The low four bits carry the channel, so a controller on channel 3 has status 0xB3. A
        // program change takes one data byte, a controller two.
        const auto status = static_cast<std::uint8_t>(
            (c.kind == ScoreControl::Kind::Program ? 0xC0 : 0xB0) | c.channel);
        std::vector<std::uint8_t> bytes{status, static_cast<std::uint8_t>(c.number)};
        if (c.kind == ScoreControl::Kind::Controller) bytes.push_back(static_cast<std::uint8_t>(c.value));
        events.push_back({c.tick, 0, bytes});
    }
    for (const ScoreNote& n : score.notes) {
        if (channel >= 0 && n.channel != channel) continue;
        const auto key = static_cast<std::uint8_t>(n.key);
        events.push_back({n.tick, 2, {static_cast<std::uint8_t>(0x90 | n.channel), key,
                                      static_cast<std::uint8_t>(n.velocity)}});
        events.push_back({n.tick + n.length, 1, {static_cast<std::uint8_t>(0x80 | n.channel), key, 64}});
    }
    return events;
}

std::vector<std::uint8_t> TrackChunk(std::vector<TimedBytes> events, int endTick) {
    // Stability matters in format 0, where it keeps the title, metre and tempo ahead of the
    // channel settings that share tick 0.
    std::stable_sort(events.begin(), events.end(), [](const TimedBytes& a, const TimedBytes& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const TimedBytes& e : events) {
        // Events at ticks 0, 480 and 480 are stored as gaps 0, 480 and 0.
        PutVarLength(body, static_cast<std::uint32_t>(e.tick - now));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        now = e.tick;
    }
    // The end marker sits at endTick, which preserves silence after the last event. If an event
    // lies beyond endTick, the gap is held at 0 instead of wrapping to a huge unsigned value.
    PutVarLength(body, static_cast<std::uint32_t>(std::max(0, endTick - now)));
    const auto end = Meta(0x2F, {});
    body.insert(body.end(), end.begin(), end.end());

    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    PutBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

}  // namespace

std::vector<std::uint8_t> WriteMidiFile(const Score& score, int format) {
    std::vector<std::vector<std::uint8_t>> tracks;
    if (format == 0) {
        auto events = ConductorEvents(score);
        auto channel = ChannelEvents(score, -1);
        events.insert(events.end(), channel.begin(), channel.end());
        tracks.push_back(TrackChunk(std::move(events), score.endTick));
    } else {
        tracks.push_back(TrackChunk(ConductorEvents(score), score.endTick));
        // Channels without events get no track, so the count in the header is taken from tracks,
        // not assumed.
        for (int channel = 0; channel < 16; ++channel) {
            auto events = ChannelEvents(score, channel);
            if (!events.empty()) tracks.push_back(TrackChunk(std::move(events), score.endTick));
        }
    }
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    PutBigEndian(out, 6, 4);
    PutBigEndian(out, format == 0 ? 0 : 1, 2);
    PutBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    // This is ticks per quarter note and must stay below 0x8000, because the top bit would select
    // timecode-based timing.
    PutBigEndian(out, static_cast<std::uint32_t>(score.division), 2);
    for (const auto& t : tracks) out.insert(out.end(), t.begin(), t.end());
    return out;
}

}  // namespace assetgen
