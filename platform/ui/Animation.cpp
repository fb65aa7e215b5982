/*
 * Animates view properties through the shared Scheduler. animate makes a Group the recording
 * target and runs the caller's changes, so views report them through record. It then starts a
 * ticker every kFrameInterval that applies eased values, and a finisher that snaps each value to
 * its end and calls the completion. Running groups sit in a process-wide State list held by
 * shared_ptr, while the timer callbacks hold weak pointers. As a result, a group that has left the
 * list stops updating. Groups whose scheduler has expired are dropped without completing.
 */
#include "platform/ui/Animation.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <vector>

namespace pf {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

// One property of one view moving from a start value to an end value; only the pair of fields that
// matches property is used.
struct Track {
    QPointer<View> view;
    Animation::Property property;
    QRectF fromFrame, toFrame;
    qreal fromAlpha = 1, toAlpha = 1;
    ViewTransform fromTransform, toTransform;
};

struct Group {
    std::vector<Track> tracks;
    double start = 0;
    double duration = 0;
    Animation::Curve curve = Animation::Curve::EaseInOut;
    Animation::Completion completion;
    TimerId ticker = 0;
    TimerId finisher = 0;
    bool started = false;
    // The scheduler that runs its timers; once it is gone the group can never finish.
    std::weak_ptr<void> scheduler;
};

// recording is the group capturing changes during an animations block, running holds groups until
// they finish, and context is the context object given to every scheduled timer.
struct State {
    bool enabled = true;
    Group *recording = nullptr;
    std::list<std::shared_ptr<Group>> running;
    QObject context;
};

State &state()
{
    static State s;
    return s;
}

double eased(double t, Animation::Curve curve)
{
    t = std::clamp(t, 0.0, 1.0);
    switch (curve) {
    case Animation::Curve::Linear:
        return t;
    case Animation::Curve::EaseIn:
        return t * t;
    case Animation::Curve::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Animation::Curve::EaseInOut:
        // Ease in-out: t = 0.25 gives 0.125, and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    }
    return t;
}

QRectF mix(const QRectF &a, const QRectF &b, double t)
{
    return {a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t, a.width() + (b.width() - a.width()) * t,
            a.height() + (b.height() - a.height()) * t};
}

// A track stays live while its view exists and still has the value the animation moves to.
bool live(const Track &track)
{
    if (!track.view)
        return false;
    switch (track.property) {
    case Animation::Property::Frame:
        // Comparing with the model value means that once the view is set to something else, the
        // track stops overriding it.
        return track.view->frame() == track.toFrame;
    case Animation::Property::Alpha:
        return track.view->alpha() == track.toAlpha;
    case Animation::Property::Transform:
        return track.view->viewTransform() == track.toTransform;
    }
    return false;
}

// Forgets, without finishing them, the groups whose scheduler has gone (a test's virtual clock): their
// timers went with it and their completions belong to screens that are gone too.
void dropOrphans()
{
    state().running.remove_if([](const std::shared_ptr<Group> &group) { return group->scheduler.expired(); });
}

} // namespace

class AnimationDriver {
public:
    static void apply(Group &group, double t)
    {
        const double p = eased(t, group.curve);
        for (const Track &track : group.tracks) {
            if (!live(track))
                continue;
            switch (track.property) {
            case Animation::Property::Frame:
                // At t >= 1 the exact end value is set rather than a mixed one.
                track.view->setShownFrame(t >= 1 ? track.toFrame : mix(track.fromFrame, track.toFrame, p));
                break;
            case Animation::Property::Alpha:
                track.view->setShownAlpha(t >= 1 ? track.toAlpha
                                                 : track.fromAlpha + (track.toAlpha - track.fromAlpha) * p);
                break;
            case Animation::Property::Transform:
                track.view->setShownTransform(
                    t >= 1 ? track.toTransform
                           : ViewTransform::mix(track.fromTransform, track.toTransform, p));
                break;
            }
        }
    }

    static void finish(const std::shared_ptr<Group> &group)
    {
        auto &running = state().running;
        // Finishing a group that is no longer in the list does nothing, so the finisher and
        // finishAll cannot both complete it.
        auto it = std::find(running.begin(), running.end(), group);
        if (it == running.end())
            return;
        running.erase(it);
        Scheduler &scheduler = Scheduler::shared();
        scheduler.cancel(group->ticker);
        scheduler.cancel(group->finisher);
        // Values snap to their ends before the completion runs, so the completion sees the final
        // state.
        apply(*group, 1);
        if (group->completion)
            group->completion(true);
    }
};

void Animation::animate(double duration, const std::function<void()> &animations, Completion completion,
                        double delay, Curve curve)
{
    State &s = state();
    // With animations disabled the delay is ignored; with zero duration but a delay, the call
    // waits and then takes this immediate path.
    if (duration <= 0 || !s.enabled) {
        if (delay > 0 && s.enabled) {
            Scheduler::shared().after(delay, &s.context,
                                      [animations, completion] { animate(0, animations, completion); });
            return;
        }
        // Recording is paused, so changes made here apply directly even inside an outer animations
        // block.
        Group *outer = s.recording;
        s.recording = nullptr;
        if (animations)
            animations();
        s.recording = outer;
        if (completion)
            completion(true);
        return;
    }

    dropOrphans();
    auto group = std::make_shared<Group>();
    group->duration = duration;
    group->curve = curve;
    group->completion = std::move(completion);
    // Saving and restoring the outer target lets animate nest: changes inside the inner block go
    // to the inner group only.
    Group *outer = s.recording;
    s.recording = group.get();
    if (animations)
        animations();
    s.recording = outer;

    Scheduler &scheduler = Scheduler::shared();
    group->scheduler = scheduler.lifetime();
    s.running.push_back(group);
    // During the delay, start lies in the future and the ticker skips the negative t values.
    group->start = scheduler.now() + delay;
    std::weak_ptr<Group> weak = group;
    group->ticker = scheduler.every(kFrameInterval, &s.context, [weak] {
        if (auto g = weak.lock()) {
            const double t = (Scheduler::shared().now() - g->start) / g->duration;
            if (t >= 0)
                AnimationDriver::apply(*g, t);
        }
    });
    // The finisher fires at delay + duration and completes the group even if the last tick fell
    // short of t = 1.
    group->finisher = scheduler.after(delay + duration, &s.context, [weak] {
        if (auto g = weak.lock())
            AnimationDriver::finish(g);
    });
}

bool Animation::areEnabled()
{
    return state().enabled;
}

void Animation::setEnabled(bool enabled)
{
    state().enabled = enabled;
}

int Animation::running()
{
    dropOrphans();
    return int(state().running.size());
}

void Animation::finishAll()
{
    dropOrphans();
    while (!state().running.empty()) {
        // A copy: finishing takes the group out of the list, which would free it under the call.
        const std::shared_ptr<Group> group = state().running.front();
        AnimationDriver::finish(group);
    }
}

bool Animation::record(View *view, Property property)
{
    State &s = state();
    // A new value for a property drops any animation still moving it; the new one starts from what is
    // shown now.
    Track track{view,
                property,
                view->shownFrame(),
                view->frame(),
                view->opacity(),
                view->alpha(),
                view->m_shownTransform,
                view->viewTransform()};
    // Every running group loses its track for this view and property, even when the new change is
    // not animated, so a direct set is not overwritten by a later tick.
    for (auto &group : s.running) {
        auto &tracks = group->tracks;
        tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                    [&](const Track &t) { return t.view == view && t.property == property; }),
                     tracks.end());
    }
    // Outside an animations block, the caller applies the value directly.
    if (!s.recording)
        return false;
    auto &tracks = s.recording->tracks;
    // Setting the same property twice in one block keeps only the last track.
    tracks.erase(std::remove_if(tracks.begin(), tracks.end(),
                                [&](const Track &t) { return t.view == view && t.property == property; }),
                 tracks.end());
    tracks.push_back(track);
    return true;
}

} // namespace pf
