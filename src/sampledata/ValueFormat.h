#pragma once
// Formatting a sample value with a Format: number patterns ("#,##0.00", "0%", "0.0E+00",
// up to three sections positive;negative;zero) and date patterns ("dd.mm.yyyy",
// "dddd d mmmm yyyy hh:mm am/pm"), with the separators and names of a locale.
#include <QString>

class QJsonValue;
class QLocale;

// A formatted value, and whether it suits its format (if not, Text is the value as it is).
struct TFormatResult {
  QString Text;
  bool Suits = true;
  QString Message; // why the value does not suit (or the format is not a pattern); empty when it suits
};

// The kind of a Format, from its elements outside quoted text.
enum class TFormatKind {
  Empty,  // no format: numbers in shortest exact form, dates as written (ISO)
  Number, // has 0 or # (or is only quoted text and literals)
  Date,   // has d m y h n s z or am/pm
};

// The kind of Format.
TFormatKind FormatKind(const QString& Format);
// Formats Value (a number, text reading as a number or an ISO date, true/false, null, a
// list formatted value by value) with Format in Locale. A value that does not suit the
// format, or a format that is not a pattern, gives the value as it is and Suits false.
TFormatResult FormatSampleValue(const QJsonValue& Value, const QString& Format, const QLocale& Locale);
// Formats Number with a number pattern; Suits false (and Text empty) when Pattern is invalid.
TFormatResult FormatSampleNumber(double Number, const QString& Pattern, const QLocale& Locale);
// Formats an ISO date, date-time or time with a date pattern; Suits false when the value is
// not such a date, lacks a part the pattern shows, or the pattern is invalid.
TFormatResult FormatSampleDate(const QString& IsoText, const QString& Pattern, const QLocale& Locale);
