#pragma once

// How far an animal has grown: adult while feedings remain, a statue after
// the last one (final). The map objects load their clips by it.
enum class AnimalAge { None = 0, Adult = 1, Stone = 2 };
