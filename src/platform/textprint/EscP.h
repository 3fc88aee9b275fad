// Pages of a text-mode report as the bytes a printer takes: Epson ESC/P control codes, or plain
// text for a generic text-only printer.
#pragma once

#include "TextPage.h"

#include <QByteArray>
#include <functional>
#include <vector>

namespace textprint {

enum class PrinterFamily {
  EpsonEscP,  // fonts, positions, line spacing and page length as ESC/P control codes
  PlainText,  // the characters only, each at its column, CR LF per row and FF per page
};

struct EncodeOptions {
  PrinterFamily family = PrinterFamily::EpsonEscP;
  int linesPerInch = 6;  // 6 or 8
  int firstPage = 1;     // from 1
  int lastPage = 0;      // 0: up to the last page
  int copies = 1;        // the selected pages again for each copy, in order
  // Told after each page is encoded: how many pages are done (copies counted) and how many
  // there are in all.
  std::function<void(int done, int total)> onPage;
};

// The ESC/P stream: ESC @ (reset), ESC P (10 characters per inch), ESC 2 or ESC 0 (6 or 8 lines
// per inch) and ESC C n (a page of n rows, so that a form feed reaches the next form); then for
// every page each row up to the last one that holds text, its pieces placed with ESC $ (absolute
// position in 1/60 inch) when they do not follow on from the print head, their fonts switched
// with ESC E / ESC F (bold), ESC 4 / ESC 5 (italic), ESC W 1 / ESC W 0 (double width) and
// SI / DC2 (condensed), the row ended by CR LF; the fonts are switched off at the end of a page,
// which ends with FF. Every text is transliterated to plain ASCII first.
QByteArray encode(const std::vector<TextPage>& pages, const EncodeOptions& options = {});

}  // namespace textprint
