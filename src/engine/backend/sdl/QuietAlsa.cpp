#include "engine/backend/sdl/QuietAlsa.h"

#include <dlfcn.h>

namespace engine {
namespace {
// ALSA's error handler type (snd_lib_error_handler_t): file, line, function, error, format, ...
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void QuietAlsa::Silence() {
    // SDL opens libasound itself at run time, so the game does not link it either: the handle
    // loaded here is the one SDL gets, and the handler set on it stays.
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

}  // namespace engine
