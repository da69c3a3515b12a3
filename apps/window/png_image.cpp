/*
 * Writes and reads RGB pictures as PNG, with zlib doing the compression. Save puts a filter byte
 * before each row, deflates the result and wraps it in checksummed chunks. Load goes the other
 * way: it collects the header and the packed data from the chunks, checks the size, inflates, and
 * has Unfilter restore the pixels. Both directions rely on rows of 3 * width bytes without
 * padding.
 */
#include "apps/window/png_image.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace {
constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxSide = 1u << 14;  // larger pictures are refused, not allocated

void PutU32(std::string& out, uint32_t v) {
  // Most significant byte first, as PNG stores its numbers: 258 becomes 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t v = 0;
  // The cast to uint8_t matters: where char is signed, a byte of 0x80 or above would otherwise
  // fill the upper bits with ones.
  for (size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<uint8_t>(in[at + k]);
  return v;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so these two are joined first.
  std::string body = std::string(type, 4) + data;
  out += body;
  PutU32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

int Paeth(int a, int b, int c) {
  // Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c
  // = 15 the estimate is 15, so c is returned.
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the row filters in place; `rows` holds (1 + stride) bytes per row.
void Unfilter(std::vector<uint8_t>& rows, size_t stride, size_t height, std::vector<uint8_t>& out, const std::string& path) {
  out.assign(stride * height, 0);
  for (size_t y = 0; y < height; ++y) {
    uint8_t filter = rows[y * (stride + 1)];
    const uint8_t* in = &rows[y * (stride + 1) + 1];
    uint8_t* row = &out[y * stride];
    const uint8_t* up = y > 0 ? &out[(y - 1) * stride] : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      // a is the same channel one pixel to the left (3 bytes back), b the byte above, c the one
      // above a. They are read from the restored output, not from the filtered input, so rows must
      // be undone from top to bottom and bytes from left to right. Neighbours outside the picture
      // count as 0.
      int a = x >= 3 ? row[x - 3] : 0, b = up ? up[x] : 0, c = (up && x >= 3) ? up[x - 3] : 0;
      int pred = 0;
      switch (filter) {
        case 0: break;
        case 1: pred = a; break;
        case 2: pred = b; break;
        case 3: pred = (a + b) / 2; break;
        case 4: pred = Paeth(a, b, c); break;
        default: throw std::runtime_error(path + ": row " + std::to_string(y) + " has unknown filter " + std::to_string(filter));
      }
      // The sum wraps at 256: a stored 200 with a prediction of 75 gives 275, kept as 19.
      row[x] = static_cast<uint8_t>((in[x] + pred) & 0xff);
    }
  }
}
}  // namespace

Rgb PngImage::At(int x, int y) const {
  // No range check here or in Set: coordinates outside the picture index the wrong pixel or leave
  // the buffer.
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  return Rgb{pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void PngImage::Set(int x, int y, Rgb c) {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3;
  pixels_[i] = c.r;
  pixels_[i + 1] = c.g;
  pixels_[i + 2] = c.b;
}

void PngImage::Save(const std::string& path) const {
  const size_t stride = static_cast<size_t>(width_) * 3;
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * static_cast<size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    raw.push_back(0);  // no filter: screenshots compress well enough without one
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  // Room for the worst case; compress2 then sets packedSize to the bytes really used, and the
  // string is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    throw std::runtime_error(path + ": could not compress the picture");
  packed.resize(packedSize);

  std::string file(kSignature.begin(), kSignature.end());
  std::string header;
  PutU32(header, static_cast<uint32_t>(width_));
  PutU32(header, static_cast<uint32_t>(height_));
  // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, standard filters, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", "");
  std::ofstream out(path, std::ios::binary);
  out.write(file.data(), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error(path + ": could not write the screenshot");
}

PngImage PngImage::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (file.size() < 8 || std::memcmp(file.data(), kSignature.data(), 8) != 0) throw std::runtime_error(path + ": not a PNG file");
  uint32_t width = 0, height = 0;
  std::string packed;
  // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
  for (size_t at = 8; at + 12 <= file.size();) {
    uint32_t length = GetU32(file, at);
    // The loop condition guarantees at + 12 <= size, so this subtraction cannot wrap below zero.
    if (length > file.size() - at - 12) throw std::runtime_error(path + ": chunk at byte " + std::to_string(at) + " runs past the end");
    std::string type = file.substr(at + 4, 4);
    if (type == "IHDR") {
      if (length < 13) throw std::runtime_error(path + ": short IHDR chunk");
      width = GetU32(file, at + 8);
      height = GetU32(file, at + 12);
      if (file[at + 16] != 8 || file[at + 17] != 2 || file[at + 20] != 0)
        throw std::runtime_error(path + ": only 8-bit RGB pictures without interlace are read");
    } else if (type == "IDAT") {
      // The compressed stream may be split over several IDAT chunks and is joined before
      // inflating.
      packed += file.substr(at + 8, length);
    }
    at += 12 + length;
  }
  // Also catches a file without an IHDR chunk, whose size is still 0, and runs before the size
  // decides how much to allocate.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    throw std::runtime_error(path + ": picture size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
  const size_t stride = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> rows((stride + 1) * height);
  uLongf rowsSize = static_cast<uLongf>(rows.size());
  // rowsSize goes in as the capacity and comes back as the bytes produced, so data too short for
  // the picture is refused too.
  if (uncompress(rows.data(), &rowsSize, reinterpret_cast<const Bytef*>(packed.data()), static_cast<uLong>(packed.size())) != Z_OK ||
      rowsSize != rows.size())
    throw std::runtime_error(path + ": picture data does not inflate to its size");
  PngImage image(static_cast<int>(width), static_cast<int>(height));
  Unfilter(rows, stride, height, image.pixels_, path);
  return image;
}
