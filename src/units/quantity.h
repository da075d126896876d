#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tidalog {

// Digits after the decimal point of every displayed quantity; a decimal number as text, stored
// in each project file. Text that is no such number counts as the default "1".
extern std::string Precision;

// A parsed or formatted quantity: a value in base units (seconds, hertz or percent) and the
// pieces it is shown with.
struct TTriple {
  long double a;                        // value in base units; not-a-number when there is none
  long double org = 0;                  // carried along for callers, never filled here
  long double mant = 0;                 // mantissa shown in front of the prefix
  int exp = 0;                          // power of ten of the prefix
  std::string Groessenordnung;          // prefix letter ("n", "µ", "k", or "E27" off the table)
  std::string mantplusGroessenordnung;  // mantissa text followed by the prefix
  bool sci = false;                     // carried along for callers, never used here
  bool NotSet = false;                  // the input was empty: no value has been given
  std::string Einheit;                  // unit text, "nochzusetzen" (field's default) or "EMPTY"
  std::string Text;                     // mantissa, prefix and unit in one text

  TTriple();
};

// Marker units of TTriple::Einheit.
inline constexpr std::string_view kUnitToBeSet = "nochzusetzen";
inline constexpr std::string_view kUnitEmpty = "EMPTY";

// Parses typed text such as "105.4ns", "4µs", "2.5 min", "42MHz", "50%" or "10,0n" (text is
// UTF-8). Never fails: invalid input leaves a not-a-number value with an empty unit, empty input
// sets NotSet.
void StrToTriple(const std::string& text, TTriple& triple);

// Formats x (in base units) for unit: "s" chooses among s, min, h, d and a by magnitude; "min",
// "h", "d", "a", "Hz", "%" and "nochzusetzen" keep their unit; "EMPTY" only sets NotSet.
// A value that is not a finite number, or an unknown unit, leaves a not-a-number value.
void ValueToTriple(const std::string& unit, TTriple& triple, long double x);

// Splits triple.a (a finite value in the unit triple.Einheit) into mant, a power of ten exp that
// is a multiple of three and its prefix letter; fills mantplusGroessenordnung and Text too.
void SplitMantissa(TTriple& triple);

// x × prefix factor × unit factor. prefix is one UTF-8 character or empty for none; unitCode is
// one of "s", "i" (min), "h", "d", "b" (a), "x" (Hz), "%" or empty for none. Not-a-number for an
// unknown prefix or unit code.
long double PrefixFactor(std::string_view prefix, std::string_view unitCode, long double x);

// Unit text of a unit code ("s", "min", "h", "d", "a", "Hz", "%"); empty for any other code.
std::string UnitCodeText(std::string_view unitCode);

// Reads the number that starts at byte pos of text ("+", "-" and digits, one "." or ",", digits,
// an exponent) with "." or "," as decimal separator whatever the locale. pos ends on the first
// byte not read, len is the text's length. Not-a-number when the characters read are no number
// or lie outside the range of long double.
long double ScanNumber(const std::string& text, std::size_t& pos, std::size_t& len);

// Compact duration text of t nanoseconds for read-only displays: "1.5 µs", "0" for zero.
std::string DurationText(long double t);

// mant with the digits of Precision after the point, "." as separator: "200.0".
std::string MantissaText(long double mant);

}  // namespace tidalog
