#pragma once

class BaseUIBehaviour;
class TutorialUIBehaviour;

// The tutorial window's built-in body, what the scene's author gives the
// window when its references are not set: the character's still picture and
// figure at the bottom left, the white speech bubble beside it with its tail
// towards the character and a strip of pictures under it, the three
// season-event step panels and the special panel (hidden until their
// tutorials lay them out), and a back button over the whole screen, so that
// a tap anywhere goes on.
class TutorialWindowLook {
public:
    static void Build(TutorialUIBehaviour& owner, BaseUIBehaviour& window);
    // The art that comes with the bundles, once they are in: the bubbles'
    // picture; and the back button kept unseen.
    static void Dress(TutorialUIBehaviour& owner);
    // The bubble's tail points at the character: left, or right when the
    // character stands on the right.
    static void FaceTail(TutorialUIBehaviour& owner, bool rightSide);
};
