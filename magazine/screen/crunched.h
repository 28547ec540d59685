#pragma once
// The crunched screen code: a run-length code for an 80-column colour text page, decoded straight
// into the page.
#include <cstdint>

// Decodes `length` bytes of crunched code into the 4000-byte text page `page`, from its first cell.
// Cells the code does not reach keep what the page held; cells past the page are not written.
void DecodeCrunchedScreen(const uint8_t* data, uint16_t length, uint8_t* page);
