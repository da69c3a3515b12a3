#pragma once
// PngImage: an 8-bit RGB picture, top row first, written to and read from PNG files. Only
// what the window's screenshots need: colour type 2, no interlace; the reader takes every
// standard row filter, so a screenshot re-saved by another tool still reads.

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class PngImage {
 public:
  PngImage() = default;
  PngImage(int width, int height) : width_(width), height_(height), pixels_(Size(width, height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  // (x, y) from the top-left corner; both inside the picture.
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb c);
  std::vector<uint8_t>& Bytes() { return pixels_; }  // width*height*3, top row first

  // Throws std::runtime_error naming the file and what went wrong.
  void Save(const std::string& path) const;
  static PngImage Load(const std::string& path);

 private:
  static size_t Size(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 3; }
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};
