// Base64 text (RFC 4648, section 4: the standard alphabet with "=" padding).
#pragma once

#include <string>

// No line breaks are inserted; an empty input gives an empty text.
std::string base64_encode(const unsigned char* bytes, unsigned int length);

// Reads up to the first "=" or character outside the alphabet and ignores the rest; a trailing
// group of 2 or 3 characters gives 1 or 2 bytes, a lone character nothing.
std::string base64_decode(const std::string& text);
