// icongen SVG OUT.png SIZE: the desktop icon at one size, rasterised by the same SVG loader the game
// draws its art with, so the icon looks as the block does in play.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: icongen SVG OUT.png SIZE\n");
        return 2;
    }
    int size = std::atoi(argv[3]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in && size > 0 ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon || IMG_SavePNG(icon, argv[2]) != 0) {
        std::fprintf(stderr, "icongen: %s at %d pixels: %s\n", argv[1], size, SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(icon);
    return 0;
}
