/*
 * Encodes PCM as Ogg Vorbis in memory. Samples pass from Feed through Vorbis blocks to packets,
 * from packets to Ogg pages, and from pages into bytes_. Start must succeed before Feed, and Feed
 * ends the stream, so one Encoder serves one sound. WriteOggFile keeps to this order and replaces
 * out only on success.
 */
#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace assetgen {
namespace {

// A serial need only be unique among the streams of one file, and there is just one here. Keeping
// it constant stops it from varying the bytes between runs.
constexpr int kStreamSerial = 0x54534C4E;
constexpr std::size_t kChunkFrames = 4096;

// Owns the libvorbis and libogg state of one encoding, released in reverse order.
class Encoder {
public:
    Encoder() {
        vorbis_info_init(&info_);
        vorbis_comment_init(&comment_);
    }
    // The flags record how far Start got, so a failed start clears only the states that were set
    // up. info_ and comment_ need no flag because the constructor initialises both.
    ~Encoder() {
        if (streamReady_) ogg_stream_clear(&stream_);
        if (blockReady_) vorbis_block_clear(&block_);
        if (dspReady_) vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // dsp_ keeps a pointer to info_, and block_ one to dsp_, so a copy would refer to the
    // original's members and release the same memory again.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    bool Start(const Pcm& pcm, float quality, std::string& error) {
        if (vorbis_encode_init_vbr(&info_, pcm.channels, pcm.rate, quality) != 0) {
            error = "the Vorbis encoder refused " + std::to_string(pcm.channels) + " channel(s) at " +
                    std::to_string(pcm.rate) + " Hz";
            return false;
        }
        // Each step runs only if the one before succeeded, so streamReady_ alone proves that all
        // three are ready.
        dspReady_ = vorbis_analysis_init(&dsp_, &info_) == 0;
        blockReady_ = dspReady_ && vorbis_block_init(&dsp_, &block_) == 0;
        streamReady_ = blockReady_ && ogg_stream_init(&stream_, kStreamSerial) == 0;
        if (!streamReady_) {
            error = "the Vorbis encoder could not start";
            return false;
        }
        ogg_packet id, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // Flushing forces the header packets out even on a part-filled page, so that audio starts
        // on a fresh page as Vorbis in Ogg requires.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
        return true;
    }

    // Turns interleaved samples into one array per channel. In stereo, frame 4097 is index 1 of
    // the second chunk, and its right sample is read from 8195.
    void Feed(const Pcm& pcm) {
        const std::size_t frames = pcm.Frames();
        for (std::size_t first = 0; first < frames; first += kChunkFrames) {
            const std::size_t count = std::min(kChunkFrames, frames - first);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            for (std::size_t f = 0; f < count; ++f)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][f] = pcm.samples[(first + f) * pcm.channels + c];
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            Drain();
        }
        // A count of zero tells libvorbis that the input has ended, which releases the remaining
        // blocks and marks the last packet for the end-of-stream test in Drain.
        vorbis_analysis_wrote(&dsp_, 0);
        Drain();
    }

    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    void Append(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    // Takes out whatever blocks the samples so far allow; the rest stays buffered in libvorbis for
    // the next call. pageout yields a page only when enough data has gathered, which avoids many
    // small pages.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
            }
        }
        ogg_page page;
        // After the last packet no more data will come to fill a page, so what remains is forced
        // out.
        if (ogg_stream_eos(&stream_))
            while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool dspReady_ = false;
    bool blockReady_ = false;
    bool streamReady_ = false;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

bool WriteOggFile(const Pcm& pcm, float quality, std::vector<std::uint8_t>& out, std::string& error) {
    if (pcm.samples.empty()) {
        error = "an empty sound cannot be encoded";
        return false;
    }
    Encoder encoder;
    if (!encoder.Start(pcm, quality, error)) return false;
    encoder.Feed(pcm);
    // Bytes returns a reference, so the buffer is moved out without copying, just before the
    // encoder is destroyed.
    out = std::move(encoder.Bytes());
    return true;
}

}  // namespace assetgen
