#include <gtest/gtest.h>

#include "sound/pcm_converter.h"
#include "sound_fixtures.h"

namespace {

using namespace soundtest;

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
    Bytes data(30000);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((i * 37) ^ (i >> 5));
    const PcmFormat formats[] = {
        {1, 22050, 16}, {2, 11025, 8}, {2, 48000, 16}, {2, 44100, 16}, {3, 32000, 16},
    };
    for (const PcmFormat& format : formats) {
        SCOPED_TRACE(::testing::Message() << format.channels << " ch " << format.rate << " Hz " << format.bits << " bit");
        const Samples whole = ConvertInPieces(format, data, data.size());
        const std::size_t frames = data.size() / format.BlockAlign();
        const std::size_t expected = (frames * 44100 + format.rate - 1) / format.rate;
        EXPECT_NEAR(static_cast<double>(whole.size() / 2), static_cast<double>(expected), 2.0);
        for (std::size_t piece : {1u, 3u, 7u, 4097u}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(ConvertInPieces(format, data, piece), whole);
        }
        PcmConverter probe(format);
        EXPECT_GE(probe.MostFramesFor(data.size()), whole.size() / 2);
    }
}

}  // namespace
