#pragma once

namespace engine {

// The keys an input field reacts to (text itself arrives as UTF-8 through the text hook).
enum class UiKey { Backspace, Return };

}  // namespace engine
