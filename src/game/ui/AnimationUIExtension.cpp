/*
 * Builds the animations behind the one-call helpers and starts most of them. On the usual path,
 * Make constructs the animation and sets curve, duration and delay, the helper fills in the range
 * of values, and Played starts it last, so that the range is in place before the first step. The
 * alpha and colour kinds first go through Widget to find the component they animate. Several
 * playing helpers are thin layers over an unplayed counterpart, which holds the real setup.
 */
#include "game/ui/AnimationUIExtension.h"

#include <string>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Vexbrook {

namespace {

// The widget itself when it is a T, else the first T on its node.
template <class T>
T* Widget(engine::Component* widget, const char* operation, const char* typeName) {
    // The cast comes first so that a caller holding the exact component animates that one, even
    // when its node carries several of the same type.
    if (auto* t = dynamic_cast<T*>(widget)) return t;
    T* found = widget ? widget->node()->GetComponent<T>() : nullptr;
    if (!found) {
        // A null widget has no node to ask for a name, so the log calls it "nothing".
        std::string name = widget ? widget->node()->name() : std::string("nothing");
        engine::Log::Warningf("{}: {} has no {} to animate", operation, name, typeName);
    }
    // Null is passed on rather than refused, so the helpers still return an animation object and
    // their callers need no check for a missing component.
    return found;
}

// Sets what the kinds built here have in common; the range is left to the helper because its type
// differs from kind to kind. Target is deduced, so a kind can be built from the general component
// or from the specific one that Widget found, whichever its constructor takes.
template <class A, class Target>
std::shared_ptr<A> Make(Target* target, const KeyframeCurve& curve, float duration, float delay) {
    auto animation = std::make_shared<A>(target);
    animation->curve = curve;
    animation->SetDuration(duration);
    animation->SetDelay(delay);
    return animation;
}

// Returns the pointer it was given, so a helper can build, start and return in one expression.
// Whatever must hold from the first step has to be set before this call.
template <class A>
std::shared_ptr<A> Played(std::shared_ptr<A> animation) {
    animation->Play();
    return animation;
}

}  // namespace

// Only the curve and timing are set here. The object comes back already playing, so anything the
// caller attaches to it is attached after Play.
std::shared_ptr<AnimationUIUpdate> AnimationUIExtension::DOAnimation(Component* obj,
                                                                     const KeyframeCurve& curve,
                                                                     float duration, float delay) {
    return Played(Make<AnimationUIUpdate>(obj, curve, duration, delay));
}

// Bypasses both Make and Played: no curve, duration or delay is set and Play is not called here,
// so the object comes back as its constructor left it.
std::shared_ptr<AnimationUIRealtime> AnimationUIExtension::DORealtime(Component* obj) {
    return std::make_shared<AnimationUIRealtime>(obj);
}

std::shared_ptr<AnimationUIScale> AnimationUIExtension::DOScale(Component* arg, const KeyframeCurve& curve,
                                                                float duration, Vec3 startScale,
                                                                Vec3 endScale, float delay) {
    auto animation = DOScaleOnCreate(arg, curve, startScale, endScale);
    // The unplayed variant leaves duration and delay at zero, so both are replaced before the
    // start; playing first would begin a pass of no length.
    animation->SetDuration(duration);
    animation->SetDelay(delay);
    return Played(animation);
}

// No range is passed on, so whatever the class itself sets up stays in force.
std::shared_ptr<AnimationUIScaleXY> AnimationUIExtension::DOScaleXY(Component* arg,
                                                                    const KeyframeCurve& curve,
                                                                    float duration, float delay) {
    return Played(Make<AnimationUIScaleXY>(arg, curve, duration, delay));
}

// Takes duration before the two alphas, while DOFloat takes it after its two values. All of them
// are floats, so arguments in the wrong order still compile.
std::shared_ptr<AnimationUICrossAlpha> AnimationUIExtension::DOCrossAlpha(Component* type,
                                                                          const KeyframeCurve& curve,
                                                                          float duration, float startAlpha,
                                                                          float endAlpha, float delay) {
    auto animation = DOCrossAlphaOnCreate(type, curve, startAlpha, endAlpha);
    animation->SetDuration(duration);
    animation->SetDelay(delay);
    return Played(animation);
}

std::shared_ptr<AnimationUIFadeColor> AnimationUIExtension::DOFadeColor(Component* type,
                                                                        const KeyframeCurve& curve,
                                                                        Color startColor, Color endColor,
                                                                        float duration, float delay) {
    // A missing image is logged and leaves a null target; the colours are still set and Play is
    // still called on the result.
    auto* image = Widget<engine::Image>(type, "DOFadeColor", "Image");
    auto animation = Make<AnimationUIFadeColor>(image, curve, duration, delay);
    animation->startColor = startColor;
    animation->endColor = endColor;
    return Played(animation);
}

std::shared_ptr<AnimationFadeColor> AnimationUIExtension::DOSpriteFadeColor(Component* type,
                                                                            const KeyframeCurve& curve,
                                                                            Color startColor, Color endColor,
                                                                            float duration, float delay) {
    // The constructor takes a SpriteRenderer, not the general component that callers pass, so the
    // lookup has to come before Make.
    auto* renderer = Widget<engine::SpriteRenderer>(type, "DOSpriteFadeColor", "SpriteRenderer");
    auto animation = Make<AnimationFadeColor>(renderer, curve, duration, delay);
    // Both colours are white until set here, so starting any earlier could show the sprite in
    // white.
    animation->startColor = startColor;
    animation->endColor = endColor;
    return Played(animation);
}

std::shared_ptr<AnimationUIMove> AnimationUIExtension::DOMove(Component* obj, const KeyframeCurve& curve,
                                                              float duration, Vec2 startPos, Vec2 endPos,
                                                              float delay) {
    // DOMove, DOMovePath and DORotate add nothing but the start to their create counterparts; a
    // change to the setup belongs there, and then reaches both forms.
    return Played(DOMoveCreate(obj, curve, duration, startPos, endPos, delay));
}

std::shared_ptr<AnimationUIMovePath> AnimationUIExtension::DOMovePath(Component* obj,
                                                                      const KeyframeCurve& curve,
                                                                      float duration, float delay,
                                                                      std::vector<Vec2> path) {
    // The path arrives by value and is moved on: a caller's named vector is copied once, at the
    // call, and a temporary not at all.
    return Played(DOMovePathCreat(obj, curve, duration, delay, std::move(path)));
}

std::shared_ptr<AnimationUIRotate> AnimationUIExtension::DORotate(Component* arg, const KeyframeCurve& curve,
                                                                  float duration, float endAngle,
                                                                  float delay) {
    return Played(DORotateCreate(arg, curve, duration, endAngle, delay));
}

std::shared_ptr<AnimationUIFloat> AnimationUIExtension::DOFloat(Component* arg, const KeyframeCurve& curve,
                                                                float startValue, float endValue,
                                                                float duration, float delay) {
    // Restart is given the range and duration together, so the creator's 0 to 1 and zero duration
    // are only placeholders here. The curve and the delay are what carry over from it.
    auto animation = DOFloatOnCreate(arg, curve, delay);
    animation->Restart(startValue, endValue, duration);
    return animation;
}

std::shared_ptr<AnimationUIScale> AnimationUIExtension::DOScaleOnCreate(Component* arg,
                                                                        const KeyframeCurve& curve,
                                                                        Vec3 startScale, Vec3 endScale) {
    // The zeros are duration and delay. A caller that wants the scaling to take time must set a
    // duration before calling Play.
    auto animation = Make<AnimationUIScale>(arg, curve, 0, 0);
    animation->startScale = startScale;
    animation->endScale = endScale;
    return animation;
}

std::shared_ptr<AnimationUICrossAlpha> AnimationUIExtension::DOCrossAlphaOnCreate(Component* arg,
                                                                                  const KeyframeCurve& curve,
                                                                                  float startAlpha,
                                                                                  float endAlpha) {
    // The lookup sits here, so DOCrossAlpha gets it too. Both entry points log under the same
    // name, and a warning does not tell which one was called.
    auto* group = Widget<engine::CanvasGroup>(arg, "DOCrossAlpha", "CanvasGroup");
    auto animation = Make<AnimationUICrossAlpha>(group, curve, 0, 0);
    animation->startAlpha = startAlpha;
    animation->endAlpha = endAlpha;
    return animation;
}

std::shared_ptr<AnimationUIFloat> AnimationUIExtension::DOFloatOnCreate(Component* arg,
                                                                        const KeyframeCurve& curve,
                                                                        float delay) {
    // The delay is taken here, unlike in the other two OnCreate helpers, because DOFloat has no
    // later step that sets it: its Restart call passes only range and duration.
    auto animation = Make<AnimationUIFloat>(arg, curve, 0, delay);
    // With this range the blend start + (end - start) x value reduces to the curve's own value:
    // 0.3 gives 0 + 1 x 0.3 = 0.3.
    animation->startValue = 0;
    animation->endValue = 1;
    return animation;
}

std::shared_ptr<AnimationUIMove> AnimationUIExtension::DOMoveCreate(Component* obj,
                                                                    const KeyframeCurve& curve,
                                                                    float duration, Vec2 startPos,
                                                                    Vec2 endPos, float delay) {
    auto animation = Make<AnimationUIMove>(obj, curve, duration, delay);
    // Both ends come from the caller; the object's current position is not read here, so a move
    // from where it stands needs that position passed in.
    animation->startPosition = startPos;
    animation->endPosition = endPos;
    return animation;
}

std::shared_ptr<AnimationUIMovePath> AnimationUIExtension::DOMovePathCreat(Component* obj,
                                                                           const KeyframeCurve& curve,
                                                                           float duration, float delay,
                                                                           std::vector<Vec2> path) {
    auto animation = Make<AnimationUIMovePath>(obj, curve, duration, delay);
    animation->paths = std::move(path);
    return animation;
}

std::shared_ptr<AnimationUIRotate> AnimationUIExtension::DORotateCreate(Component* arg,
                                                                        const KeyframeCurve& curve,
                                                                        float duration, float endAngle,
                                                                        float delay) {
    auto animation = Make<AnimationUIRotate>(arg, curve, duration, delay);
    // Only the end angle is set; the start is left to the class, whereas the move and scale kinds
    // are given both ends.
    animation->endAngle = endAngle;
    return animation;
}

}  // namespace Vexbrook
