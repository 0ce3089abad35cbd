#pragma once

// Every component type and template value reader the client's templates may
// name, registered once when the client starts, before the first scene is
// built: the engine's own tables first, then one table per subsystem folder.
// Whatever builds an object tree from a template (the farm interface, the
// window bodies, map objects, HUD icons) finds its types here and registers
// none itself. Registering again replaces each entry with itself, so a
// second call is harmless.
class ClientComponentTypes {
public:
    static void Register();
};
