#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <initializer_list>
#include <iterator>
#include <mutex>
#include <string>

#include "platform/fluid_midi_renderer.h"
#include "platform/headless/capture_audio_output.h"
#include "sound/midi_render_queue.h"
#include "sound/sound_bank.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

// Keeps everything rendered, and where the sequence ended.
class CollectingSink : public platform::MidiSink {
public:
    bool Append(const std::int16_t* samples, std::size_t frames) override {
        this->samples.insert(this->samples.end(), samples, samples + frames * 2);
        return true;
    }
    void SequenceEnded() override { sequenceFrames = samples.size() / 2; }
    Samples samples;
    std::size_t sequenceFrames = 0;
};

TEST(FluidMidiRendererTest, RendersTheSequenceOrFailsWithAReason) {
    Bytes noTrackEnd = MakeMidi(96);
    noTrackEnd.resize(noTrackEnd.size() - 3);
    noTrackEnd[21] = static_cast<std::uint8_t>(noTrackEnd[21] - 3);
    struct Case {
        const char* name;
        std::string soundfont;
        Bytes file;
        bool renders;
        const char* reasonMentions;
    };
    const Case cases[] = {
        {"half a second note", "", MakeMidi(96), true, ""},
        {"not a MIDI file", "", MakeWave(1, 44100, 16, {0, 0}), false, "header"},
        {"track without its end", "", noTrackEnd, false, "track"},
        {"no soundfont", "/nonexistent/gm.sf2", MakeMidi(96), false, "/nonexistent/gm.sf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FluidMidiRenderer renderer(c.soundfont);
        CollectingSink out;
        std::string error;
        EXPECT_EQ(renderer.Check(c.file.data(), c.file.size(), error), c.renders) << error;
        ASSERT_EQ(renderer.Render(c.file.data(), c.file.size(), out, error), c.renders) << error;
        if (!c.renders) {
            EXPECT_NE(error.find(c.reasonMentions), std::string::npos) << error;
            EXPECT_TRUE(out.samples.empty());
            continue;
        }
        // 96 ticks at 96 per quarter and the default 120 beats a minute: half a second.
        EXPECT_NEAR(static_cast<double>(out.sequenceFrames), 22050.0, 200.0);
        EXPECT_GE(out.samples.size() / 2, out.sequenceFrames);
        int peak = 0;
        for (std::size_t i = 0; i < out.sequenceFrames * 2; ++i) peak = std::max(peak, std::abs(int{out.samples[i]}));
        EXPECT_GT(peak, 1000);
    }
}

// One track sounding `pitches` together for half a second (piano, 96 ticks a quarter).
Bytes MakeChord(std::initializer_list<std::uint8_t> pitches) {
    Bytes track = {0x00, 0xC0, 0x00};
    for (std::uint8_t pitch : pitches) track.insert(track.end(), {0x00, 0x90, pitch, 100});
    bool first = true;
    for (std::uint8_t pitch : pitches) {
        if (first) {
            track.insert(track.end(), {0x60, 0x80, pitch, 0});
            first = false;
        } else {
            track.insert(track.end(), {0x00, 0x80, pitch, 0});
        }
    }
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    const std::uint8_t header[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0, 0,
                                   static_cast<std::uint8_t>(track.size())};
    Bytes out(std::begin(header), std::end(header));
    out.reserve(out.size() + track.size());
    for (std::uint8_t b : track) out.push_back(b);
    return out;
}

double Energy(const Samples& samples) {
    double sum = 0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s;
    return sum;
}

// The synthesiser kept for the soundfont is made with a single voice; every tune is rendered
// with all of them, so the eight notes of a chord all sound.
TEST(FluidMidiRendererTest, ChordsSoundEveryNoteAfterTheSoundfontIsKept) {
    platform::FluidMidiRenderer renderer;
    const Bytes single = MakeChord({60});
    const Bytes chord = MakeChord({48, 52, 55, 60, 64, 67, 72, 76});
    std::string error;
    ASSERT_TRUE(renderer.Check(single.data(), single.size(), error)) << error;
    CollectingSink one;
    CollectingSink eight;
    ASSERT_TRUE(renderer.Render(single.data(), single.size(), one, error)) << error;
    ASSERT_TRUE(renderer.Render(chord.data(), chord.size(), eight, error)) << error;
    // Eight notes carry several times the energy of one (about 5x with the default soundfont);
    // a single voice leaves less than one note's worth (0.4x).
    EXPECT_GT(Energy(eight.samples), 2 * Energy(one.samples));
}

// 96 ticks a quarter: 57,600 ticks are five minutes at the default 120 beats a minute.
TEST(FluidMidiRendererTest, SequenceOverFiveMinutesIsRefusedByTheCheck) {
    struct Case {
        std::uint32_t ticks;
        std::uint32_t tempo;  // microseconds a quarter; 0: none given
        bool accepted;
    };
    const Case cases[] = {
        {57504, 0, true},        // 299.5 s
        {57696, 0, false},       // 300.5 s
        {57696, 250000, true},   // twice as fast: 150.25 s
        {115008, 250000, true},  // 299.5 s
        {115392, 250000, false}, // 300.5 s
        {28896, 1000000, false}, // half as fast: 301 s
    };
    platform::FluidMidiRenderer renderer("");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ticks << " ticks, tempo " << c.tempo);
        const Bytes midi = MakeMidi(c.ticks, 0, c.tempo);
        std::string error;
        EXPECT_EQ(renderer.Check(midi.data(), midi.size(), error), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("five minutes"), std::string::npos) << error;
        }
    }
    // Refused at load, before any rendering.
    SoundFolder folder;
    folder.Write("long.sts", Inverted(MakeMidi(60000)));
    SoundBank bank(folder.Services(&renderer));
    EXPECT_FALSE(bank.Load("long.sts"));
}

// A real piano note rings on after its sequence ends; looping, that ringing sounds over the
// start of the next pass instead of being cut at the repeat.
TEST(FluidMidiRendererTest, LoopingTuneRingsItsTailOverTheNextPass) {
    SoundFolder folder;
    folder.Write("m.sts", Inverted(MakeMidi(96)));
    platform::FluidMidiRenderer renderer("");
    SoundBank bank(folder.Services(&renderer));
    ASSERT_TRUE(bank.Load("m.sts"));
    ASSERT_TRUE(bank.Play("m.sts", true, false));
    const Samples once = folder.output.Pull(44100 * 3);
    const auto rendering = bank.Rendering("m.sts");
    ASSERT_NE(rendering, nullptr);
    const PcmBuffer& pcm = *rendering;
    ASSERT_TRUE(pcm.IsComplete());
    const std::size_t loop = pcm.LoopFrames();
    const std::size_t total = pcm.Ready();
    ASSERT_GT(loop, 0u);
    ASSERT_GT(total, loop + 441) << "no tail was rendered";
    int tailPeak = 0;
    for (std::size_t i = loop * 2; i < total * 2; ++i) tailPeak = std::max(tailPeak, std::abs(int{once[i]}));
    ASSERT_GT(tailPeak, 300) << "the note does not ring after the sequence end";

    ASSERT_TRUE(bank.Play("m.sts", true, true));
    const Samples looped = folder.output.Pull(static_cast<int>(total));
    for (std::size_t i = 0; i < loop * 2; ++i) ASSERT_EQ(looped[i], once[i]) << "first pass, sample " << i;
    // Up to where the third pass would begin.
    for (std::size_t i = 0; i < std::min(total - loop, loop) * 2; ++i) {
        const int expected = platform::LimitSum(int{once[i]} + int{once[loop * 2 + i]});
        ASSERT_EQ(looped[loop * 2 + i], expected) << "second pass, sample " << i;
    }
}

// A source that adds a fixed value to every sample it is asked for, and counts the frames.
class ConstantSource : public platform::AudioSource {
public:
    explicit ConstantSource(std::int32_t value) : value_(value) {}
    void MixInto(std::int32_t* mix, int frames, bool mayWait) override {
        for (int i = 0; i < frames * 2; ++i) mix[i] += value_;
        framesMixed += frames;
        waitAllowed = mayWait;
    }
    long framesMixed = 0;
    bool waitAllowed = false;

private:
    std::int32_t value_;
};

TEST(CaptureAudioOutputTest, MillisecondPullsKeepAnExactCountAndSumSources) {
    platform::CaptureAudioOutput output;
    ConstantSource a(20000), b(20000), c(-5);
    output.AddSource(&a);
    output.AddSource(&b);
    output.AddSource(&c);
    long frames = 0;
    for (int i = 0; i < 200; ++i) frames += static_cast<long>(output.PullMilliseconds(15).size() / 2);
    EXPECT_EQ(frames, 132300);  // three seconds
    EXPECT_EQ(a.framesMixed, 132300);
    EXPECT_TRUE(a.waitAllowed);
    output.RemoveSource(&b);
    EXPECT_EQ(output.Pull(1), (Samples{19995, 19995}));
    output.AddSource(&b);
    // 39,995 is over full scale: the output's limit brings it under, the same on both sides.
    const Samples loud = output.Pull(1);
    EXPECT_EQ(loud, (Samples{platform::LimitSum(39995), platform::LimitSum(39995)}));
    EXPECT_GT(loud[0], 20000);
    EXPECT_LT(loud[0], 32767);
}

TEST(CaptureAudioOutputTest, CaptureWritesAWaveFileOfWhatWasPulled) {
    SoundFolder folder;
    platform::CaptureAudioOutput output;
    ConstantSource source(-300);
    output.AddSource(&source);
    output.Pull(10);
    ASSERT_TRUE(output.CaptureTo("capture.wav"));
    output.Pull(3);
    output.PullMilliseconds(1);
    ASSERT_TRUE(output.FinishCapture());
    std::FILE* f = std::fopen("capture.wav", "rb");
    ASSERT_NE(f, nullptr);
    Bytes file(1000);
    file.resize(std::fread(file.data(), 1, file.size(), f));
    std::fclose(f);
    const Bytes expected = MakeWave(2, 44100, 16, SampleBytes(Samples(2 * (3 + 44), -300)));
    EXPECT_EQ(file, expected);
    EXPECT_FALSE(output.CaptureTo("/nonexistent/dir/capture.wav"));
}

// Renders each file as five batches of one frame (0 to 4), logging the file's first byte for
// every batch taken; until Release(), each stops after its first batch.
class BatchRenderer : public platform::MidiRenderer {
public:
    bool Check(const std::uint8_t*, std::size_t, std::string&) override { return true; }
    bool Render(const std::uint8_t* data, std::size_t, platform::MidiSink& sink, std::string&) override {
        for (int batch = 0; batch < 5; ++batch) {
            const std::int16_t frame[2] = {static_cast<std::int16_t>(batch), 0};
            if (!sink.Append(frame, 1)) return true;
            std::unique_lock lock(mutex_);
            log_ += static_cast<char>(data[0]);
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
        }
        sink.SequenceEnded();
        return true;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // The log once it is `length` long (or after two seconds).
    std::string LogOf(std::size_t length) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(2), [&] { return log_.size() >= length; });
        return log_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string log_;
    bool released_ = false;
};

// One rendering goes on at a time, the one last asked for: a tune added while another is being
// made is made first, and one asked for again goes before the others. The one that waited goes
// on from where it stood and comes out whole.
TEST(MidiRenderQueueTest, TheRenderingLastAskedForGoesOnFirst) {
    struct Case {
        const char* name;
        bool preferFirst;
        const char* log;
    };
    const Case cases[] = {
        {"the later tune first", false, "ABBBBBAAAA"},
        {"the first tune asked for again", true, "ABAAAABBBB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatchRenderer renderer;
        MidiRenderQueue queue(&renderer);
        const auto a = std::make_shared<PcmBuffer>(), b = std::make_shared<PcmBuffer>();
        queue.Add(std::make_shared<const Bytes>(Bytes{'A'}), a);
        ASSERT_EQ(renderer.LogOf(1), "A");
        queue.Add(std::make_shared<const Bytes>(Bytes{'B'}), b);
        ASSERT_EQ(renderer.LogOf(2), "AB");
        if (c.preferFirst) queue.Prefer(a.get());
        renderer.Release();
        EXPECT_EQ(renderer.LogOf(10), c.log);
        for (const auto& pcm : {a, b}) {
            while (!pcm->IsComplete()) pcm->WaitBeyond(pcm->Ready());
            ASSERT_EQ(pcm->Ready(), 5u);
            for (std::size_t i = 0; i < 5; ++i) {
                std::size_t count = 0;
                EXPECT_EQ(pcm->Frames(i, 1, count)[0], static_cast<std::int16_t>(i));
            }
        }
    }
}

}  // namespace
