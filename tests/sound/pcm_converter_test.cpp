/*
 * Checks that PcmConverter turns PCM of several layouts into 44,100 Hz stereo, whatever the size
 * of the pieces it is fed. Both tests convert through ConvertInPieces, which makes a fresh
 * converter for each run. The first compares runs over patterned bytes with each other; the second
 * feeds a ramp, whose right output can be worked out.
 */
#include <gtest/gtest.h>

#include "sound/pcm_converter.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

// Finish comes once, after the last Push, and may add to the output. `piece` must be above 0 or
// the loop never advances.
Samples ConvertInPieces(const PcmFormat& format, const Bytes& data, std::size_t piece) {
    PcmConverter converter(format);
    Samples out;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        converter.Push(data.data() + at, std::min(piece, data.size() - at), out);
    }
    converter.Finish(out);
    return out;
}

TEST(PcmConverterTest, PiecesOfAnySizeConvertAsTheWhole) {
    // 30000 divides by the 2, 4 and 6 byte frames below, so no format ends on a partial frame.
    Bytes data(30000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 5));
    const PcmFormat formats[] = {
        {1, 22050, 16}, {2, 11025, 8}, {2, 48000, 16}, {2, 44100, 16}, {3, 32000, 16},
    };
    for (const PcmFormat& format : formats) {
        SCOPED_TRACE(::testing::Message() << format.channels << " ch " << format.rate << " Hz " << format.bits << " bit");
        const Samples whole = ConvertInPieces(format, data, data.size());
        const std::size_t frames = data.size() / format.BlockAlign();
        // Rounded up: 7500 frames at 48,000 Hz give 6890.6, so 6891.
        const std::size_t expected = (frames * 44100 + format.rate - 1) / format.rate;
        EXPECT_NEAR(static_cast<double>(whole.size() / 2), static_cast<double>(expected), 2.0);
        // Odd sizes cut through samples and frames, so the converter has to carry the leftover
        // bytes from one Push to the next.
        for (std::size_t piece : {1u, 3u, 7u, 4097u}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(ConvertInPieces(format, data, piece), whole);
        }
        PcmConverter probe(format);
        EXPECT_GE(probe.MostFramesFor(data.size()), whole.size() / 2);
    }
}

// A ramp stays a ramp: each output frame lies on the straight line through the input samples
// at its own moment (k * rate / 44,100 input frames in), left rising and right falling.
TEST(PcmConverterTest, ResampledFramesLieOnTheInputsLine) {
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint16_t bits;
    };
    const Case cases[] = {{1, 22050, 16}, {2, 11025, 8}, {2, 48000, 16}, {1, 32000, 16}, {2, 96000, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.channels << " ch " << c.rate << " Hz " << c.bits << " bit");
        const PcmFormat format{c.channels, c.rate, c.bits};
        // Input frame i: left at start + step * i, right its mirror.
        const int frames = c.bits == 8 ? 200 : 2000;
        // In 8 bits a step of 256 is one byte value: left runs from 28 to 227 and loses nothing to
        // rounding. In 16 bits it runs from -20000 to 19980.
        const double start = c.bits == 8 ? -25600 : -20000, step = c.bits == 8 ? 256 : 20;
        Bytes data;
        for (int i = 0; i < frames; ++i) {
            for (int ch = 0; ch < c.channels; ++ch) {
                const double v = ch == 0 ? start + step * i : -(start + step * i);
                if (c.bits == 8) {
                    data.push_back(static_cast<std::uint8_t>(v / 256 + 128));
                } else {
                    // Through int16_t first, because converting a negative double straight to an
                    // unsigned type is undefined.
                    const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
                    data.push_back(static_cast<std::uint8_t>(sample));
                    data.push_back(static_cast<std::uint8_t>(sample >> 8));
                }
            }
        }
        const Samples out = ConvertInPieces(format, data, data.size());
        const double ratio = static_cast<double>(c.rate) / 44100.0;
        std::size_t checked = 0;
        for (std::size_t k = 0; k < out.size() / 2; ++k) {
            const double at = static_cast<double>(k) * ratio;
            // Past the last input frame there is no line to compare with.
            if (at > frames - 1) break;
            const double left = start + step * at;
            const double right = c.channels == 1 ? left : -left;
            ASSERT_NEAR(out[k * 2], left, step * 0.01 + 1) << "frame " << k;
            ASSERT_NEAR(out[k * 2 + 1], right, step * 0.01 + 1) << "frame " << k;
            ++checked;
        }
        // Without this count an empty output would pass. At 22,050 Hz the ratio is 0.5, so 1999 /
        // 0.5 asks for 3998 frames.
        EXPECT_GE(checked, static_cast<std::size_t>((frames - 1) / ratio)) << "the output ends early";
    }
}

}  // namespace
