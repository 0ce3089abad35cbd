#pragma once

// How the process's heap gives memory back to the system, set once at start.
// The window's GL driver frees and takes again several megabytes of frame
// buffers every frame; with the C library's defaults the heap is trimmed
// back to the system after each such free and faulted in again page by page
// on the next frame (about a thousand page faults a frame, half of the main
// thread's time in a frame of a large farm). Keeping up to kTrimThreshold of
// free memory at the top of the heap keeps those pages between frames.
class HeapSettings {
public:
    static constexpr int kTrimThreshold = 64 * 1024 * 1024;
    // Sets the heap's trim threshold; true when the C library took it.
    static bool KeepHeap();
};
