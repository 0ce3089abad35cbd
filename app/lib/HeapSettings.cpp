#include "app/lib/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool HeapSettings::KeepHeap() {
#if defined(__GLIBC__)
    return mallopt(M_TRIM_THRESHOLD, kTrimThreshold) == 1;
#else
    return false;
#endif
}
