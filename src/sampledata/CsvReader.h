#pragma once
// Our own reader of CSV text (RFC 4180): a header row names the fields; the delimiter is
// the most frequent of comma, semicolon and tab outside quotes in the header line; UTF-8
// with or without a byte-order mark; CR LF, LF or CR line ends, the last one optional;
// quoted values may hold delimiters, doubled quotes and line breaks.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <vector>

// A table read from CSV: every value unescaped in one buffer, and where each ends.
struct TCsvTable {
  QStringList Header;             // field names, trimmed; an empty one is "ColumnN"
  QString Values;                 // the values of every row, one after another
  std::vector<uint32_t> Ends;     // end offset in Values of each value, Header.size() a row
  std::vector<bool> DecimalComma; // per column: its numbers are written with a decimal comma
  int Rows = 0;                   // records (rows after the header; empty lines skipped)
  char16_t Delimiter = u',';

  // The value at Row and Column (from 0); empty out of range.
  QStringView Value(int Row, int Column) const;
};

// Why CSV text could not be read: the line (from 1) and the reason.
struct TCsvError {
  int Line = 0;
  QString Reason;
};

// Reads Data into Out; false with the line and reason in Error (invalid UTF-8, no header
// row, a quoted value not closed, text after a closing quote, more values than the header).
// Rows with fewer values than the header get empty values.
bool ReadCsv(QByteArrayView Data, TCsvTable& Out, TCsvError& Error);
// True when Text is a number written with a decimal comma or digits only (sign allowed).
bool IsDecimalCommaNumber(QStringView Text, bool* HasComma = nullptr);
