#pragma once
// Rich text (RTF) for the formatting the rich-text window offers: fonts, sizes, bold, italic,
// underline, all capitals and paragraph alignment. Text is UTF-8 in memory; the file is written
// with the Windows-1252 code page, and characters that code page lacks as Unicode escapes.
#include <string>
#include <vector>

namespace marvolt {

struct RtfRun {
  std::string text;  // no line breaks: a paragraph ends a line
  std::string font = "Courier New";
  int halfPoints = 20;  // 10 points
  bool bold = false, italic = false, underline = false, caps = false;
};

enum class RtfAlign { Left, Center, Right };

struct RtfParagraph {
  RtfAlign align = RtfAlign::Left;
  std::vector<RtfRun> runs;
};

std::string WriteRtf(const std::vector<RtfParagraph>& paragraphs);

}  // namespace marvolt
