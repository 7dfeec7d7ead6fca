#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include "engine/render/OpaqueCore.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

// Pixels loaded once (an SDL surface) and uploaded lazily to whichever renderer draws them, so
// textures can be loaded before a renderer exists and survive a change of renderer. A window and
// a screenshot renderer can use the same texture side by side.
//
// Its pixels are held once: a renderer that draws on the CPU keeps a copy of its own (its
// texture), so once uploaded there the texture lets go of its surface and reads that copy when it
// needs pixels (scaled copies, opaque middles, another renderer); a GPU renderer's upload lets a
// picture go of its surface too, as it can be drawn again.
//
// A picture (a vector image) can be drawn again from its source at any size. So a whole picture
// drawn at a steady size other than its own is rasterised at that size rather than scaled, and a
// large picture that has not been drawn for a while lets go of its pixels and uploads until it is
// drawn again.
class Texture {
public:
    // Draws the picture at width × height; nullptr when it cannot.
    using Rasterise = std::function<SDL_Surface*(int width, int height)>;

    // Takes ownership of the surface; nullptr for a null surface.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name = {});
    // A picture of this size, rasterised when its pixels are first needed (or taking `made`, its
    // pixels already drawn at that size). A surface of another size is stretched to it; none
    // leaves the texture empty (drawn as nothing). `large`: dropped while not drawn.
    static std::shared_ptr<Texture> FromPicture(int width, int height, Rasterise rasterise, std::string name,
                                                SDL_Surface* made = nullptr, bool large = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // Tells textures apart over time: a new texture may be given the address of one gone.
    unsigned long long serial() const { return serial_; }
    // The pixels, made now if they were deferred, let go of or held only by a renderer's copy.
    SDL_Surface* surface();
    bool isPicture() const { return bool(rasterise_); }
    // What to draw for the whole of this texture shown at w×h target pixels: a picture shown at
    // another size is drawn from a copy rasterised at that size, once the size has held for a few
    // frames or when it has no such copy yet; while the size changes (an animation), from the
    // copy nearest to it. Anything else is itself. Valid until the end of the frame.
    Texture* ForDrawnSize(int w, int h);
    // The texture for this renderer, uploaded on first use; nullptr (and a log line) on failure.
    SDL_Texture* Get(SDL_Renderer* renderer);

    // This region scaled once to w×h for the renderer, so drawing it at that size is a plain
    // blit: the software renderer is slowest when it scales and blends in one go. The copies used
    // last are kept, as many as a sliced sheet's pieces need within a budget of pixels, and let go
    // of when not drawn for a while; nullptr when the copy can't be made, or while the region is
    // drawn at a new size each frame (animated).
    SDL_Texture* GetScaled(SDL_Renderer* renderer, int x, int y, int regionW, int regionH, int w, int h);

    // Copies at least this large look for their opaque middle (see FindOpaqueCore).
    static constexpr int kMinCoreArea = 32 * 32;
    // The opaque middle of what a copy blits: `region` of this texture's own upload, or the whole
    // of one of its scaled copies (`upload` tells which). Found once per region and kept; empty
    // for regions smaller than kMinCoreArea.
    PixelRect OpaqueCore(SDL_Texture* upload, PixelRect region);
    // The part of `region` of this texture's own pixels that is not fully clear (see
    // FindVisibleBounds), found once per region and kept; the region itself when smaller than
    // kMinCoreArea.
    PixelRect VisiblePart(PixelRect region);

    // A renderer is about to be destroyed (it takes its textures with it): forget every upload
    // made to it. Backends call this before SDL_DestroyRenderer.
    static void ReleaseRenderer(SDL_Renderer* renderer);
    // A frame is about to be drawn (the engine's frame count): every so often, large pictures not
    // drawn for a while let go of their pixels and uploads (they are rasterised again when next
    // drawn).
    static void FrameDrawn(int engineFrame);
    // Bytes of pixels held by live textures on the CPU side (their surfaces and the uploads to
    // renderers that draw on the CPU), for the benchmarks.
    static long PixelBytes();

private:
    Texture() = default;
    static std::shared_ptr<Texture> Register(std::shared_ptr<Texture> t);
    void Forget(SDL_Renderer* renderer);
    void ReleasePixels();
    SDL_Surface* Fitted(SDL_Surface* made) const;
    // Uploads to a renderer that draws on the CPU, in its pixel format, as a texture whose pixels
    // can be read back; nullptr when the surface's format does not allow it.
    SDL_Texture* UploadReadable(SDL_Renderer* renderer, std::uint32_t format);
    // A renderer's copy that can be read back, if one is held.
    SDL_Texture* ReadableUpload() const;
    // The pixels wherever they are held (ours or a renderer's copy), without making them; the
    // view is valid until the next upload or release.
    class PixelView;
    PixelView Pixels();
    SDL_Surface* CopyOfUpload(SDL_Texture* upload) const;
    Texture* NearestVariant(int w, int h);
    static bool WithinAPixel(int w, int h, int otherW, int otherH);
    bool SizeHeld(int w, int h);

    SDL_Surface* surface_ = nullptr;
    Rasterise rasterise_;
    bool large_ = false;
    bool forDrawnSize_ = false;  // rasterised for the size a whole picture is drawn at
    struct Upload {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        bool readable;  // a CPU renderer's streaming copy: its pixels can be read back
    };
    std::vector<Upload> uploads_;
    // The picture rasterised at the other sizes it is drawn at whole.
    std::vector<std::shared_ptr<Texture>> variants_;
    // The sizes it was drawn at whole lately: for how many frames in a row, up to which.
    struct Drawn {
        int w, h;
        int frames;
        unsigned long long last;
    };
    std::vector<Drawn> drawnSizes_;
    unsigned long long lastDrawn_ = 0;  // the frame count when last uploaded or drawn
    struct Scaled {
        SDL_Renderer* renderer;
        int x, y, regionW, regionH, w, h;
        SDL_Texture* texture;
        PixelRect core;
        unsigned long long lastUse;
    };
    void KeepScaled(Scaled made);
    bool Resizing(PixelRect region, int w, int h);
    void DropIdleCopies();
    std::vector<Scaled> scaled_;
    struct Core {
        PixelRect region, core;
    };
    std::vector<Core> cores_;         // of the texture's own pixels, by region
    std::vector<Core> visibleParts_;  // the same for the parts that are not clear
    // The size each region was last asked to be scaled to, and on which frame.
    struct Asked {
        PixelRect region;
        int w, h;
        unsigned long long frame;
        bool resizing;  // the answer given on that frame
    };
    std::vector<Asked> asked_;
    bool uploadFailed_ = false;
    bool rasteriseFailed_ = false;
    int width_ = 0, height_ = 0;
    std::string name_;
    inline static std::atomic<unsigned long long> serials_{0};
    unsigned long long serial_ = ++serials_;
};

}  // namespace engine
