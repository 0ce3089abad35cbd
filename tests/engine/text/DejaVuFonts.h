#pragma once

// The DejaVu faces the text tests load. Kept here once for the folder's tests,
// which compile in batches where two files' constants of one name clash.
inline constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
