#pragma once

class BaseUIBehaviour;
class VisitorUIBehaviour;

// The visitor window's built-in body, what the scene's author gives the
// window when its references are not set: the visitor's portrait (or
// figure) on the left, its greeting, the goods wanted, the coins and the
// experience on the right, and the accept, refuse and wait buttons below.
class VisitorWindowLook {
public:
    static void Build(VisitorUIBehaviour& owner, BaseUIBehaviour& window);
};
