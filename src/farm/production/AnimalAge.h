#pragma once

// How far an animal has grown: the map objects load their clips by it.
enum class AnimalAge { Baby, Adult, Stone };
