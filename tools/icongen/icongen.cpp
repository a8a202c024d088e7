// Draws an icon (.ico: 24-bit colour with a transparency mask) or a bitmap
// (.bmp: 24-bit colour) from a pixel-art text, so the repository keeps the
// pictures as text and the build makes the binaries.
//
// Usage: icongen SOURCE.txt OUTPUT.ico|OUTPUT.bmp
//
// The source, line by line ("#" starts a comment line):
//   size W H             the picture's width and height in pixels (1 to 256)
//   colour C RRGGBB      the pixel character C stands for this colour
//   key RRGGBB           the colour transparent pixels take in a .bmp
//                        (default FF00FF, the usual mask colour)
//   pixels               then H lines of W pixel characters, top row first;
//                        "." is transparent unless a colour line gives it one

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colours;          // row by row, top row first
    std::vector<bool> transparent;     // the same order
    Rgb key{0xFF, 0x00, 0xFF};
};

bool ParseRgb(const std::string& text, Rgb& rgb) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long value = std::stoul(text, nullptr, 16);
    rgb = {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
           static_cast<std::uint8_t>(value)};
    return true;
}

bool Fail(const std::string& source, int line, const std::string& why) {
    std::cerr << source << ":" << line << ": " << why << "\n";
    return false;
}

bool ReadPicture(const std::string& source, Picture& picture) {
    std::ifstream in(source);
    if (!in) return Fail(source, 0, "cannot be read");
    std::map<char, Rgb> palette;
    std::vector<std::string> rows;
    bool inPixels = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (inPixels) {
            if (static_cast<int>(rows.size()) == picture.height) {
                if (!line.empty()) return Fail(source, number, "more pixel rows than the size says");
                continue;
            }
            if (static_cast<int>(line.size()) != picture.width) return Fail(source, number, "row of the wrong width");
            for (char c : line) {
                if (c != '.' && !palette.count(c)) return Fail(source, number, std::string("no colour for '") + c + "'");
            }
            rows.push_back(line);
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "size") {
            if (!(words >> picture.width >> picture.height) || picture.width < 1 || picture.height < 1 ||
                picture.width > 256 || picture.height > 256) {
                return Fail(source, number, "size needs a width and a height from 1 to 256");
            }
        } else if (word == "colour") {
            std::string character, rgb;
            words >> character >> rgb;
            if (character.size() != 1 || !ParseRgb(rgb, palette[character[0]])) {
                return Fail(source, number, "colour needs one character and RRGGBB");
            }
        } else if (word == "key") {
            std::string rgb;
            words >> rgb;
            if (!ParseRgb(rgb, picture.key)) return Fail(source, number, "key needs RRGGBB");
        } else if (word == "pixels") {
            if (picture.width == 0) return Fail(source, number, "pixels before size");
            inPixels = true;
        } else {
            return Fail(source, number, "unknown line");
        }
    }
    if (static_cast<int>(rows.size()) != picture.height) return Fail(source, number, "fewer pixel rows than the size says");
    for (const std::string& row : rows) {
        for (char c : row) {
            const auto found = palette.find(c);
            picture.transparent.push_back(found == palette.end());
            picture.colours.push_back(found == palette.end() ? Rgb{} : found->second);
        }
    }
    return true;
}

void PutU16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Rows are stored bottom row first, each padded to a multiple of four bytes.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// The colour rows; transparent pixels take `transparentColour`.
std::string ColourRows(const Picture& picture, Rgb transparentColour) {
    std::string out;
    const std::size_t rowBytes = RowBytes(picture.width, 24);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
            const Rgb rgb = picture.transparent[at] ? transparentColour : picture.colours[at];
            row += static_cast<char>(rgb.b);
            row += static_cast<char>(rgb.g);
            row += static_cast<char>(rgb.r);
        }
        row.resize(rowBytes, '\0');
        out += row;
    }
    return out;
}

// The mask rows of an icon: a set bit is a transparent pixel.
std::string MaskRows(const Picture& picture) {
    std::string out;
    const std::size_t rowBytes = RowBytes(picture.width, 1);
    for (int y = picture.height - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < picture.width; ++x) {
            if (picture.transparent[static_cast<std::size_t>(y) * picture.width + x]) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            }
        }
        out += row;
    }
    return out;
}

// BITMAPINFOHEADER; an icon's image counts its colour and mask rows in the height.
std::string InfoHeader(const Picture& picture, int heightFactor, std::uint32_t imageBytes) {
    std::string out;
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(picture.width));
    PutU32(out, static_cast<std::uint32_t>(picture.height * heightFactor));
    PutU16(out, 1);   // planes
    PutU16(out, 24);  // bits per pixel
    PutU32(out, 0);   // no compression
    PutU32(out, imageBytes);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 0);
    return out;
}

std::string IconFile(const Picture& picture) {
    const std::string pixels = ColourRows(picture, Rgb{}) + MaskRows(picture);
    const std::string image = InfoHeader(picture, 2, static_cast<std::uint32_t>(pixels.size())) + pixels;
    std::string out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // an icon
    PutU16(out, 1);  // one image
    out += static_cast<char>(picture.width == 256 ? 0 : picture.width);
    out += static_cast<char>(picture.height == 256 ? 0 : picture.height);
    out += '\0';  // no palette
    out += '\0';
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, static_cast<std::uint32_t>(image.size()));
    PutU32(out, 6 + 16);
    return out + image;
}

std::string BitmapFile(const Picture& picture) {
    const std::string pixels = ColourRows(picture, picture.key);
    const std::string info = InfoHeader(picture, 1, static_cast<std::uint32_t>(pixels.size()));
    std::string out = "BM";
    PutU32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(14 + info.size()));
    return out + info + pixels;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || !(EndsWith(argv[2], ".ico") || EndsWith(argv[2], ".bmp"))) {
        std::cerr << "usage: icongen SOURCE.txt OUTPUT.ico|OUTPUT.bmp\n";
        return 2;
    }
    Picture picture;
    if (!ReadPicture(argv[1], picture)) return 1;
    const std::string output = argv[2];
    const std::string bytes = EndsWith(output, ".ico") ? IconFile(picture) : BitmapFile(picture);
    // Written whole under a temporary name, so a failed run leaves no half file for the build to take.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
