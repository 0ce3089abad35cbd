#include "src/services/TextUtil.h"

bool TextUtil::IsCJKSymbol(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA63F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE00 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}
