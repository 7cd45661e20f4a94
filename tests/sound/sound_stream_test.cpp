/*
 * Checks that a large Ogg sound is served as a byte stream: first the pieces of a WAVE header, one
 * a read, then decoded PCM that wraps to the first sample at its end. The fixture writes an
 * encoded tone to a folder and loads it into a bank; tests then read a SoundStream made on that
 * bank, or play the sound and pull mixed samples from the folder's output. Both paths are compared
 * byte for byte with a plain decode of the same file. The last test drives a StreamFeed by hand
 * over silent memory and counts its calls for more data.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "sound/clip_player.h"
#include "sound/sound_bank.h"
#include "sound/sound_stream.h"
#include "sound/stream_feed.h"
#include "fuzz/memory_stream.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

// Six seconds of 44,100 Hz stereo: its WaveImage is over 1 MiB, so the bank streams it.
const Bytes& LongOgg() {
    // Encoded once, on the first call, and then shared by the tests; a test that alters the bytes
    // has to work on a copy.
    static const Bytes ogg = EncodeOgg(Tone(6.0), 2, 44100);
    return ogg;
}

const Bytes& LongOggPcm() {
    // The reference is a decode of the file, not the tone itself, since a lossy encoding need not
    // give the exact samples back.
    static const Bytes pcm = DecodeOgg(LongOgg());
    return pcm;
}

std::uint32_t Little32(const std::uint8_t* p) {
    // Only the last byte needs the cast: 128 or more shifted left by 24 would not fit a signed
    // int. The bytes 26 00 00 00 in hex give 38.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Releases a stream made by the test when the test ends.
struct Owned {
    explicit Owned(SoundStream* s) : stream(s) {}
    // Gives up the one count the test holds. An Owned is a local of the test body, so this runs
    // before the fixture's bank goes; copying one would release the same count twice.
    ~Owned() { stream->Release(); }
    SoundStream* stream;
};

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 46 is the size of the WAVE header: 12 bytes of RIFF, length and WAVE, 26 of format
        // chunk, 8 of data heading. Six seconds at 4 bytes a frame come to 1,058,400 bytes, barely
        // over the limit of 1,048,576, so a shorter tone may not be streamed at all.
        ASSERT_GT(LongOggPcm().size() + 46, 1048576u);
        folder.Write("long.sts", Inverted(LongOgg()));
        bank = std::make_unique<SoundBank>(folder.Services());
        ASSERT_TRUE(bank->Load("long.sts"));
        ASSERT_TRUE(bank->Find("long.sts")->streamed);
    }

    // A stream of the loaded sound, opened unless told otherwise, at the given header step.
    SoundStream* NewStream(std::uint32_t headerStep = 0, bool open = true) {
        // The new stream's one count passes to the caller, who should wrap it in Owned. A
        // headerStep of 9 skips the header, so the first read gives PCM.
        auto* s = new SoundStream(bank.get(), "long.sts", headerStep);
        if (open) {
            // EXPECT rather than ASSERT, which returns without a value and so cannot be used in a
            // function that returns a pointer.
            EXPECT_EQ(s->Open("long.sts", nullptr), kSoundOk);
        }
        return s;
    }

    SoundFolder folder;
    // Declared after folder so that it is destroyed first, while the folder whose services it was
    // built on still exists.
    std::unique_ptr<SoundBank> bank;
};

TEST_F(SoundStreamTest, FirstNineReadsAnswerTheHeaderPiecesThenPcmFollows) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(LongOggPcm().size());
    // Little-endian fields: PCM tag 1, 2 channels, 0xAC44 = 44,100 Hz, 0x2B110 = 176,400 bytes a
    // second, 4 bytes a frame, 16 bits, no extra bytes.
    const std::uint8_t format[18] = {1, 0, 2, 0, 0x44, 0xAC, 0, 0, 0x10, 0xB1, 2, 0, 4, 0, 16, 0, 0, 0};
    struct Reply {
        const char* text;         // four bytes written first, or null
        std::int64_t value;       // a 32-bit value after them, or -1
        std::uint32_t reported;
    };
    // The RIFF heading comes twice: in three reads of 4 bytes, then as 8 and 4. Its length counts
    // what follows it, 46 - 8 = 38 header bytes plus the PCM. Step 6 reports all 64 bytes asked
    // for although the format fills 18, and step 8 succeeds with none.
    const Reply replies[] = {
        {"RIFF", -1, 4}, {nullptr, dataSize + 38, 4}, {"WAVE", -1, 4}, {"RIFF", dataSize + 38, 8}, {"WAVE", -1, 4},
        {"fmt ", 18, 8}, {nullptr, -1, 64},           {"data", dataSize, 8}, {nullptr, -1, 0},
    };
    Owned s(NewStream());
    std::uint8_t buffer[64];
    for (std::size_t step = 0; step < std::size(replies); ++step) {
        SCOPED_TRACE(step);
        // No step reports 99, so a Read that leaves the count unwritten is noticed.
        std::uint32_t got = 99;
        ASSERT_EQ(s.stream->Read(buffer, sizeof buffer, &got), kSoundOk);
        EXPECT_EQ(got, replies[step].reported);
        const std::uint8_t* at = buffer;
        if (replies[step].text) {
            EXPECT_EQ(std::memcmp(at, replies[step].text, 4), 0);
            at += 4;
        }
        if (replies[step].value >= 0) {
            EXPECT_EQ(Little32(at), replies[step].value);
        }
        if (step == 6) {
            EXPECT_EQ(std::memcmp(buffer, format, sizeof format), 0);
        }
    }
    EXPECT_EQ(s.stream->HeaderStep(), 9u);

    std::uint8_t pcm[4096];
    std::uint32_t got = 0;
    ASSERT_EQ(s.stream->Read(pcm, sizeof pcm, &got), kSoundOk);
    ASSERT_EQ(got, sizeof pcm);
    EXPECT_EQ(Bytes(pcm, pcm + got), Bytes(LongOggPcm().begin(), LongOggPcm().begin() + got));
}

TEST_F(SoundStreamTest, SmallerRequestGetsTheStartOfThePiece) {
    // Step 3 is the 8-byte piece of RIFF and length. Five bytes take the text and one byte of the
    // length, the sixth stays untouched, and the step still moves on to 4.
    Owned s(NewStream(3));
    std::uint8_t buffer[8] = {};
    std::uint32_t got = 0;
    ASSERT_EQ(s.stream->Read(buffer, 5, &got), kSoundOk);
    EXPECT_EQ(got, 5u);
    EXPECT_EQ(std::memcmp(buffer, "RIFF", 4), 0);
    EXPECT_EQ(buffer[5], 0);
    EXPECT_EQ(s.stream->HeaderStep(), 4u);
}

TEST_F(SoundStreamTest, EndOfStreamDeliversTheRestThenStartsAgainFromTheFirstSample) {
    const Bytes& reference = LongOggPcm();
    const std::uint32_t chunk = 100000;
    // The loop below ends on a short read, so the length must not be a whole number of chunks.
    ASSERT_NE(reference.size() % chunk, 0u);
    Owned s(NewStream(9));
    Bytes all;
    Bytes buffer(chunk);
    std::uint32_t got = chunk;
    while (got == chunk) {
        ASSERT_EQ(s.stream->Read(buffer.data(), chunk, &got), kSoundOk);
        all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        // Stops the loop if the stream wraps round without ever giving a short read.
        ASSERT_LE(all.size(), reference.size());
    }
    EXPECT_EQ(got, reference.size() % chunk);
    EXPECT_EQ(all, reference);
    ASSERT_EQ(s.stream->Read(buffer.data(), 4096, &got), kSoundOk);
    ASSERT_EQ(got, 4096u);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4096), Bytes(reference.begin(), reference.begin() + 4096));
}

TEST_F(SoundStreamTest, CloneOfOpenStreamKeepsPositionAndStepAndSharesTheDecoder) {
    const Bytes& reference = LongOggPcm();
    Owned s(NewStream(9));
    ASSERT_EQ(s.stream->Seek(123, 0, nullptr), kSoundOk);
    ByteStream* copy = nullptr;
    ASSERT_EQ(s.stream->Clone(&copy), kSoundOk);
    Owned clone(static_cast<SoundStream*>(copy));
    EXPECT_EQ(clone.stream->HeaderStep(), 9u);
    std::uint64_t position = 0;
    // Moving by 0 from the current position changes nothing and reports where the clone stands.
    ASSERT_EQ(clone.stream->Seek(0, 1, &position), kSoundOk);
    EXPECT_EQ(position, 123u);

    Bytes first(1000), second(1000);
    std::uint32_t got = 0;
    ASSERT_EQ(s.stream->Read(first.data(), 1000, &got), kSoundOk);
    // The clone's read goes on at byte 1000, where the original's stopped, because one decoder
    // serves both. The Seek to 123 moved only the reported position: the first read still began at
    // byte 0.
    ASSERT_EQ(clone.stream->Read(second.data(), 1000, &got), kSoundOk);
    EXPECT_EQ(first, Bytes(reference.begin(), reference.begin() + 1000));
    EXPECT_EQ(second, Bytes(reference.begin() + 1000, reference.begin() + 2000));
}

TEST_F(SoundStreamTest, CloneOfNeverOpenedStreamIsUnopenedAndFailsReads) {
    Owned s(NewStream(0, false));
    ByteStream* copy = nullptr;
    ASSERT_EQ(s.stream->Clone(&copy), kSoundOk);
    ASSERT_NE(copy, nullptr);
    Owned clone(static_cast<SoundStream*>(copy));
    std::uint8_t buffer[16];
    std::uint32_t got = 0;
    EXPECT_EQ(clone.stream->Read(buffer, sizeof buffer, &got), kSoundFail);
    EXPECT_EQ(clone.stream->Seek(0, 0, nullptr), kSoundFail);
    EXPECT_EQ(s.stream->Read(buffer, sizeof buffer, &got), kSoundFail);
}

TEST_F(SoundStreamTest, QueryInterfaceAnswersBothInterfacesOnOneCount) {
    Owned s(NewStream());
    struct Case {
        StreamInterface which;
        SoundResult result;
        bool second;  // the LoaderSource pointer rather than the stream's own
    };
    const Case cases[] = {
        {StreamInterface::Unknown, kSoundOk, false},
        {StreamInterface::SequentialStream, kSoundOk, false},
        {StreamInterface::Stream, kSoundOk, false},
        {StreamInterface::LoaderSource, kSoundOk, true},
        {static_cast<StreamInterface>(77), kSoundNoInterface, false},
    };
    void* const primary = static_cast<ByteStream*>(s.stream);
    for (const Case& c : cases) {
        // Starts non-null, so a null after the unknown interface shows that the call itself
        // cleared it.
        void* out = &out;
        ASSERT_EQ(s.stream->QueryInterface(c.which, &out), c.result);
        if (c.result != kSoundOk) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        if (c.second) {
            EXPECT_NE(out, primary);
            auto* source = static_cast<LoaderSource*>(out);
            // The count was 1 and the query made it 2. Calls through either pointer then move the
            // same number: 3, 4, 3, 2, 1.
            EXPECT_EQ(source->AddRef(), 3u);
            EXPECT_EQ(s.stream->AddRef(), 4u);
            EXPECT_EQ(source->Release(), 3u);
            EXPECT_EQ(s.stream->Release(), 2u);
            EXPECT_EQ(source->Release(), 1u);
        } else {
            EXPECT_EQ(out, primary);
            static_cast<ByteStream*>(out)->Release();
        }
    }
    EXPECT_EQ(s.stream->AddRef(), 2u);
    EXPECT_EQ(s.stream->Release(), 1u);
}

TEST_F(SoundStreamTest, ReadsFailOnceTheSoundIsUnloaded) {
    Owned s(NewStream(9));
    std::uint8_t buffer[256];
    std::uint32_t got = 0;
    // This read has to succeed first, so that the failure below can only come from the unloading.
    ASSERT_EQ(s.stream->Read(buffer, sizeof buffer, &got), kSoundOk);
    bank->Unload("long.sts");
    EXPECT_EQ(s.stream->Read(buffer, sizeof buffer, &got), kSoundFail);
}

// Each read of a streamed Ogg sound is told only where the bank was asked to tell it (--trace);
// by default standard output hears nothing.
TEST_F(SoundStreamTest, ReadsAreToldOnlyWhereTheBankWasAskedToTellThem) {
    const auto readTwice = [this] {
        // A new stream each time, so its reads start at header steps 0 and 1, both of which report
        // 4 bytes.
        Owned s(NewStream());
        std::uint8_t buffer[64];
        std::uint32_t got = 0;
        for (int i = 0; i < 2; ++i) ASSERT_EQ(s.stream->Read(buffer, sizeof buffer, &got), kSoundOk);
    };
    testing::internal::CaptureStdout();
    readTwice();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(std::tmpfile(), &std::fclose);
    ASSERT_NE(trace, nullptr);
    bank->TraceReadsTo(trace.get());
    readTwice();
    // Detached before the file closes at the end of the test, since the bank outlives it.
    bank->TraceReadsTo(nullptr);
    std::rewind(trace.get());
    char line[160];
    for (const char8_t* start : {u8"カウント = 0 読み込み = 64,読み込まれた = 4 ,先頭番地 = ",
                                 u8"カウント = 1 読み込み = 64,読み込まれた = 4 ,先頭番地 = "}) {
        ASSERT_NE(std::fgets(line, sizeof line, trace.get()), nullptr);
        // Only the start of the line is compared, because the address that ends it differs from
        // run to run.
        EXPECT_EQ(std::string(line).rfind(reinterpret_cast<const char*>(start), 0), 0u) << line;
    }
    EXPECT_EQ(std::fgets(line, sizeof line, trace.get()), nullptr) << "one line a read";
}

TEST_F(SoundStreamTest, StreamedOggPlaysWholeAndLoopsFromItsFirstSample) {
    const Bytes& reference = LongOggPcm();
    const int frames = static_cast<int>(reference.size() / 4);
    ASSERT_TRUE(bank->Play("long.sts", true, true));
    // Pulls 2,000 frames past the end; at 4 bytes a frame these are the 8,000 bytes compared with
    // the start of the tune.
    const Samples heard = folder.output.Pull(frames + 2000);
    ASSERT_EQ(Bytes(reinterpret_cast<const std::uint8_t*>(heard.data()),
                    reinterpret_cast<const std::uint8_t*>(heard.data()) + reference.size()),
              reference);
    EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t*>(heard.data() + frames * 2),
                    reinterpret_cast<const std::uint8_t*>(heard.data() + frames * 2 + 4000)),
              Bytes(reference.begin(), reference.begin() + 8000));
}

TEST_F(SoundStreamTest, RestartingAStreamedTuneByReloadingPlaysItFromTheStart) {
    const Bytes& reference = LongOggPcm();
    const Bytes start(reference.begin(), reference.begin() + 4000 * 4);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        bank->Stop("long.sts");
        // Without this pull the fade-out would be mixed into the samples compared below.
        folder.output.Pull(ClipPlayer::kStopRampFrames);  // the last round's fade-out
        bank->Unload("long.sts");
        ASSERT_TRUE(bank->Load("long.sts"));
        ASSERT_TRUE(bank->Play("long.sts", true, true));
        const Samples heard = folder.output.Pull(4000);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard.data());
        EXPECT_EQ(Bytes(bytes, bytes + start.size()), start);
    }
}

TEST_F(SoundStreamTest, DamagedOggEndsQuietlyWhilePlaying) {
    Bytes damaged = LongOgg();
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 4000; ++i) damaged[i] ^= 0x5A;
    // What decodes before the first error.
    const Bytes before = DecodeOgg(damaged);
    ASSERT_LT(before.size(), LongOggPcm().size());
    folder.Write("damaged.sts", Inverted(damaged));
    ASSERT_TRUE(bank->Load("damaged.sts"));
    ASSERT_TRUE(bank->Play("damaged.sts", true, true));
    const int frames = static_cast<int>(LongOggPcm().size() / 4);
    // Twice the undamaged length, so a loop back to the start would be heard.
    const Samples heard = folder.output.Pull(frames * 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(heard.data());
    EXPECT_EQ(Bytes(bytes, bytes + before.size()), before);
    // Nothing more sounds once the damage is reached, though the sound was to loop.
    EXPECT_EQ(Bytes(bytes + before.size(), bytes + heard.size() * 2), Bytes(heard.size() * 2 - before.size(), 0));
}

// The read-ahead thread sleeps until a feed wants it. The sound device's pull never waits, so
// the mixer itself calls for the filler when it takes the feed from over half its buffer to
// half, once for each such fall, not at every pull; a cancelled feed calls too, to be let go.
TEST(StreamFeedTest, TheMixerCallsForTheFillerAtHalfAndACancelledFeedToo) {
    constexpr std::uint32_t kFrames = 200000;
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(kFrames * 4, std::uint8_t{0});
    PcmFormat format;
    format.channels = 2;
    format.rate = 44100;
    format.bits = 16;
    StreamFeed feed(StreamRef(new MemoryStream(bytes)), format, 0, kFrames * 4, 0);
    int calls = 0;
    feed.CallWhenWanted([&calls] { ++calls; });
    std::vector<std::int32_t> mix(2048);
    std::vector<int> callsAfterPull;
    for (int round = 0; round < 2; ++round) {
        // No read-ahead thread runs here; the test fills the feed itself. Sixteen pulls of 1,024
        // frames leave 8,192 of the 24,576, and this tops them up for the second round.
        feed.Fill();
        for (int pull = 0; pull < 16; ++pull) {
            ASSERT_TRUE(feed.MixInto(mix.data(), 1024, false));
            callsAfterPull.push_back(calls);
        }
    }
    // Filled, the feed holds 24,576 frames: the eighth pull of each round takes it to half.
    std::vector<int> expected(32, 0);
    // 24,576 - 8 x 1,024 = 16,384 is the half mark, reached at index 7 and, after the refill, at
    // 16 + 7 = 23.
    for (int pull = 7; pull < 32; ++pull) expected[static_cast<std::size_t>(pull)] = pull < 23 ? 1 : 2;
    EXPECT_EQ(callsAfterPull, expected);
    feed.Cancel();
    EXPECT_EQ(calls, 3);
}

}  // namespace
