#pragma once

namespace engine {

// What a component tells layout about the size it wants. A negative value
// means "no opinion" on that axis. Of several components on one object the
// highest priority with an opinion wins; among equals, the largest value.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
