#pragma once

namespace TamGameplay {

class Collider2D;

/// Components that hear about 2-D trigger overlaps of their object's Collider2D.
class ITrigger2DListener {
public:
    virtual ~ITrigger2DListener() = default;
    /// After the physics step in which other started overlapping a collider of this object.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    /// After the step in which the overlap ended.
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace TamGameplay
