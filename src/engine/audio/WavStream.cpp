/*
 * Finds the sample data in a WAV file and streams it through an SDL converter. ReadLayout parses
 * the chunks and closes the file; Open takes that layout, opens the file again and hands it to a
 * WavStream together with the converter. Fill then pulls: it calls Feed for blocks of up to 16384
 * bytes until the converter holds enough device samples, and pads with zeros once the file is
 * spent.
 */
#include "engine/audio/WavStream.h"

#include <SDL_rwops.h>
#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {
constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
constexpr uint32_t kBlockBytes = 16384;

// Puts the lowest byte first whatever the machine's own order: 0x10 0x27 gives 0x2710, or 10000. A
// width above 4 would shift past the 32 bits.
uint32_t Little(const uint8_t* p, int width) {
    uint32_t v = 0;
    for (int i = 0; i < width; ++i) v |= uint32_t(p[i]) << (8 * i);
    return v;
}

std::optional<SDL_AudioFormat> Encoding(uint16_t tag, int bits) {
    if (tag == kFloat && bits == 32) return AUDIO_F32LSB;
    if (tag != kPcm) return std::nullopt;
    switch (bits) {
        case 8:
            return AUDIO_U8;
        case 16:
            return AUDIO_S16LSB;
        case 32:
            return AUDIO_S32LSB;
        // Other widths, such as 24 bits, give no encoding; ReadLayout then passes over the data
        // chunk and finds no layout.
        default:
            return std::nullopt;
    }
}
}  // namespace

std::optional<WavStream::Layout> WavStream::ReadLayout(const std::filesystem::path& file) {
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) return std::nullopt;
    std::optional<Layout> found;
    std::optional<SDL_AudioFormat> encoding;
    uint8_t riff[12];
    Layout layout;
    if (SDL_RWread(in, riff, 1, 12) == 12 && std::memcmp(riff, "RIFF", 4) == 0 &&
        std::memcmp(riff + 8, "WAVE", 4) == 0) {
        uint8_t head[8];
        // Each chunk is an eight-byte head (name and size) and a body. A data chunk counts once a
        // usable fmt chunk has been read, because its frame size is unknown before that.
        while (!found && SDL_RWread(in, head, 1, 8) == 8) {
            const uint32_t size = Little(head + 4, 4);
            const Sint64 body = SDL_RWtell(in);
            if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
                // Zeroed, so fields that a shorter chunk does not hold read as 0.
                std::array<uint8_t, 40> fmt{};
                SDL_RWread(in, fmt.data(), 1, std::min<size_t>(size, fmt.size()));
                uint16_t tag = uint16_t(Little(&fmt[0], 2));
                // The extensible form keeps the real tag in the first two bytes of its subformat,
                // at offset 24.
                if (tag == kExtensible && size >= 40) tag = uint16_t(Little(&fmt[24], 2));
                layout.format.channels = int(Little(&fmt[2], 2));
                layout.format.frequency = int(Little(&fmt[4], 4));
                encoding = Encoding(tag, int(Little(&fmt[14], 2)));
            } else if (std::memcmp(head, "data", 4) == 0 && encoding && layout.format.channels > 0 &&
                       layout.format.frequency > 0) {
                layout.encoding = *encoding;
                layout.dataOffset = uint32_t(body);
                const int frameBytes = SDL_AUDIO_BITSIZE(*encoding) / 8 * layout.format.channels;
                const Sint64 rest = SDL_RWsize(in) - body;
                // Cut to what the file really holds, then to whole frames: 16-bit stereo has
                // frames of 4 bytes, so 1003 bytes become 1000.
                layout.dataBytes =
                    uint32_t(std::clamp<Sint64>(rest, 0, size)) / uint32_t(frameBytes) * uint32_t(frameBytes);
                layout.format.length =
                    double(layout.dataBytes / uint32_t(frameBytes)) / layout.format.frequency;
                found = layout;
            }
            // Chunks are padded to an even size.
            if (SDL_RWseek(in, body + Sint64(size) + (size & 1), RW_SEEK_SET) < 0) break;
        }
    }
    SDL_RWclose(in);
    return found;
}

std::unique_ptr<WavStream> WavStream::Open(const std::filesystem::path& file, const Layout& layout, bool loop,
                                           SDL_AudioFormat device, int channels, int rate) {
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) return nullptr;
    SDL_AudioStream* convert = SDL_NewAudioStream(layout.encoding, Uint8(layout.format.channels),
                                                  layout.format.frequency, device, Uint8(channels), rate);
    // No stream exists yet to own the two handles, so a failure has to free them here.
    if (!convert || SDL_RWseek(in, layout.dataOffset, RW_SEEK_SET) < 0) {
        if (convert) SDL_FreeAudioStream(convert);
        SDL_RWclose(in);
        return nullptr;
    }
    return std::unique_ptr<WavStream>(new WavStream(in, convert, layout, loop));
}

WavStream::WavStream(SDL_RWops* file, SDL_AudioStream* convert, const Layout& layout, bool loop)
    : file_(file), convert_(convert), layout_(layout), loop_(loop) {}

WavStream::~WavStream() {
    SDL_FreeAudioStream(convert_);
    SDL_RWclose(file_);
}

bool WavStream::Feed() {
    if (read_ >= layout_.dataBytes) {
        // An empty data chunk ends the stream even when it loops, as rewinding would bring no
        // bytes.
        if (!loop_ || layout_.dataBytes == 0) return false;
        read_ = 0;
        SDL_RWseek(file_, layout_.dataOffset, RW_SEEK_SET);
    }
    std::array<uint8_t, kBlockBytes> block;
    // Stops at the end of the samples, so chunks that follow them are not played as sound.
    const uint32_t want = std::min(kBlockBytes, layout_.dataBytes - read_);
    const size_t got = SDL_RWread(file_, block.data(), 1, want);
    if (got == 0) return false;  // a file cut short while playing ends there
    read_ += uint32_t(got);
    SDL_AudioStreamPut(convert_, block.data(), int(got));
    return true;
}

void WavStream::Fill(uint8_t* out, int bytes) {
    while (!ended_ && SDL_AudioStreamAvailable(convert_) < bytes)
        if (!Feed()) {
            // Brings out the samples the converter still holds back for resampling; without it the
            // tail could be lost. ended_ then keeps later calls from reading the file again.
            SDL_AudioStreamFlush(convert_);
            ended_ = true;
        }
    // SDL_AudioStreamGet gives -1 on an error, which counts as nothing received, so the whole
    // buffer is zeroed.
    const int got = std::max(0, SDL_AudioStreamGet(convert_, out, bytes));
    std::memset(out + got, 0, size_t(bytes - got));
}

}  // namespace engine
