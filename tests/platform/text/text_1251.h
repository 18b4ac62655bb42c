// Test texts: written as UTF-8 in the tests, turned into the single bytes of Windows-1251 here, by
// a table of our own so that the tests do not lean on the converter they check.
#pragma once

#include <string>
#include <string_view>

namespace text_test {

// ASCII, the Russian alphabet and Ё/ё; anything else fails the test that asks.
std::string To1251(std::u8string_view utf8);

// The Russian alphabet, upper and lower case, with Ё and ё.
inline constexpr std::u8string_view kAlphabet =
    u8"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";

}  // namespace text_test
