#pragma once
// SAVE pressed while the scale still swings: the reading on screen is no weight to book, but the
// settled one is usually a moment away.

namespace kt {

class ScaleLink;

// Returns once the latest reading is no longer marked as moving (settled, or the scale gone), or
// after waitMs. The scale's port and the timers are served meanwhile; touches and keys wait until
// it returns, so nothing else starts while SAVE is under way.
void WaitWhileMoving(const ScaleLink& scale, int waitMs);

}  // namespace kt
