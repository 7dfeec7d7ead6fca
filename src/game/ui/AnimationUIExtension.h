#pragma once
#include <memory>
#include <vector>
#include "engine/math/Vec.h"
#include "game/ui/AnimationFadeColor.h"
#include "game/ui/AnimationUICrossAlpha.h"
#include "game/ui/AnimationUIFadeColor.h"
#include "game/ui/AnimationUIFloat.h"
#include "game/ui/AnimationUIMove.h"
#include "game/ui/AnimationUIMovePath.h"
#include "game/ui/AnimationUIRealtime.h"
#include "game/ui/AnimationUIRotate.h"
#include "game/ui/AnimationUIScale.h"
#include "game/ui/AnimationUIScaleXY.h"
#include "game/ui/AnimationUIUpdate.h"
#include "game/ui/KeyframeCurve.h"

namespace Vexbrook {

// One-call animations of a widget. The first argument is the widget, or any component of it,
// from which the target is taken (a canvas group, image or sprite renderer on its node; the
// node; its rectangle); for the callback kinds it is the owner whose end stops the animation.
// A widget without the component asked for gets a log line and an animation that stays idle.
// Most start at once; the ...OnCreate / ...Create ones are configured by the caller and started
// with Play. Durations are seconds of scaled time; delays are in units of the duration.
class AnimationUIExtension {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Color = engine::Color;
    using Component = engine::Component;

    static std::shared_ptr<AnimationUIUpdate> DOAnimation(Component* obj, const KeyframeCurve& curve,
                                                          float duration, float delay = 0);
    static std::shared_ptr<AnimationUIRealtime> DORealtime(Component* obj);
    static std::shared_ptr<AnimationUIScale> DOScale(Component* arg, const KeyframeCurve& curve,
                                                     float duration, Vec3 startScale, Vec3 endScale,
                                                     float delay = 0);
    static std::shared_ptr<AnimationUIScaleXY> DOScaleXY(Component* arg, const KeyframeCurve& curve,
                                                         float duration, float delay = 0);
    static std::shared_ptr<AnimationUICrossAlpha> DOCrossAlpha(Component* type, const KeyframeCurve& curve,
                                                               float duration, float startAlpha,
                                                               float endAlpha, float delay = 0);
    static std::shared_ptr<AnimationUIFadeColor> DOFadeColor(Component* type, const KeyframeCurve& curve,
                                                             Color startColor, Color endColor, float duration,
                                                             float delay = 0);
    static std::shared_ptr<AnimationFadeColor> DOSpriteFadeColor(Component* type, const KeyframeCurve& curve,
                                                                 Color startColor, Color endColor,
                                                                 float duration, float delay = 0);
    static std::shared_ptr<AnimationUIMove> DOMove(Component* obj, const KeyframeCurve& curve, float duration,
                                                   Vec2 startPos, Vec2 endPos, float delay = 0);
    static std::shared_ptr<AnimationUIMovePath> DOMovePath(Component* obj, const KeyframeCurve& curve,
                                                           float duration, float delay,
                                                           std::vector<Vec2> path);
    static std::shared_ptr<AnimationUIRotate> DORotate(Component* arg, const KeyframeCurve& curve,
                                                       float duration, float endAngle, float delay = 0);
    static std::shared_ptr<AnimationUIFloat> DOFloat(Component* arg, const KeyframeCurve& curve,
                                                     float startValue, float endValue, float duration,
                                                     float delay = 0);

    // Not played: duration 0 and delay 0 until the caller sets them.
    static std::shared_ptr<AnimationUIScale> DOScaleOnCreate(Component* arg, const KeyframeCurve& curve,
                                                             Vec3 startScale, Vec3 endScale);
    static std::shared_ptr<AnimationUICrossAlpha> DOCrossAlphaOnCreate(Component* arg,
                                                                       const KeyframeCurve& curve,
                                                                       float startAlpha, float endAlpha);
    // From 0 to 1, duration 0.
    static std::shared_ptr<AnimationUIFloat> DOFloatOnCreate(Component* arg, const KeyframeCurve& curve,
                                                             float delay = 0);
    static std::shared_ptr<AnimationUIMove> DOMoveCreate(Component* obj, const KeyframeCurve& curve,
                                                         float duration, Vec2 startPos, Vec2 endPos,
                                                         float delay = 0);
    static std::shared_ptr<AnimationUIMovePath> DOMovePathCreat(Component* obj, const KeyframeCurve& curve,
                                                                float duration, float delay,
                                                                std::vector<Vec2> path);
    static std::shared_ptr<AnimationUIRotate> DORotateCreate(Component* arg, const KeyframeCurve& curve,
                                                             float duration, float endAngle, float delay = 0);
};

}  // namespace Vexbrook
