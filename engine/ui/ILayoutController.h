#pragma once

namespace engine {

// A component that sets sizes and positions during a layout rebuild: first
// every horizontal pass of the tree, then every vertical one, so heights can
// follow widths (a wrapped text's height follows the width it was given).
// Self controllers (a size fitter) run before group controllers on an object.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

}  // namespace engine
