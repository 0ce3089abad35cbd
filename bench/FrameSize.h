#pragma once

namespace benchsupport {

// The client's default frame, 1280 x 720, which the screen is set to and the
// drawn rows draw at. Shared because the bench is compiled several files to a
// unit, where each row's own copy would clash with the next one's.
inline constexpr int kWidth = 1280;
inline constexpr int kHeight = 720;

}  // namespace benchsupport
