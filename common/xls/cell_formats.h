#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace inspection::xls {

class ByteBuffer;

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The values are the codes the file stores.
enum class HorizontalAlignment : std::uint8_t { general = 0, left = 1, centre = 2, right = 3 };

// Palette index meaning "the window text colour".
inline constexpr std::uint16_t automatic_colour = 0x7FFF;

struct FontStyle {
    std::uint16_t height = 0;  // twips (points x 20)
    bool bold = false;
    std::uint16_t colour = automatic_colour;  // palette index
    bool operator==(const FontStyle&) const = default;
};

struct CellStyle {
    FontStyle font;
    HorizontalAlignment alignment = HorizontalAlignment::general;
    bool wrap = false;
    bool operator==(const CellStyle&) const = default;
};

// A change of some attributes of a cell's style; attributes left empty keep their value.
struct StyleChange {
    std::optional<std::uint16_t> font_height;
    std::optional<bool> bold;
    std::optional<std::uint16_t> colour;
    std::optional<HorizontalAlignment> alignment;
    std::optional<bool> wrap;

    CellStyle applied_to(CellStyle style) const;
};

// The workbook's fonts, cell formats (XF records) and colour palette. The first 15 XFs are the
// style XFs every workbook carries; XF 15 is the default cell format, own formats follow.
class CellFormats {
public:
    static constexpr std::uint16_t default_xf = 15;
    static constexpr std::uint16_t default_font_height = 240;  // 12 points

    CellFormats();

    const CellStyle& style(std::uint16_t xf) const { return styles_[xf - default_xf]; }
    // The XF of a style, adding it when new; nothing when the workbook has no room for another
    // font or format.
    std::optional<std::uint16_t> xf_for(const CellStyle& style);
    // The palette index showing exactly this colour, overwriting an unused palette entry when no
    // entry holds it; nothing when every entry is taken.
    std::optional<std::uint16_t> colour_index(Rgb colour);
    Rgb palette_colour(std::uint16_t index) const { return palette_[index - first_palette_index]; }

    void write_fonts(ByteBuffer& out) const;
    void write_xfs(ByteBuffer& out) const;
    void write_palette(ByteBuffer& out) const;

    static constexpr std::uint16_t first_palette_index = 8;
    static constexpr int palette_size = 56;

private:
    std::optional<std::uint16_t> font_index(const FontStyle& font);

    std::vector<FontStyle> fonts_;         // fonts_[0] is the default font
    std::vector<CellStyle> styles_;        // styles_[k] is XF 15 + k
    std::vector<std::uint16_t> xf_fonts_;  // the font number of each entry of styles_
    std::array<Rgb, palette_size> palette_;
    std::array<bool, palette_size> palette_used_{};
};

}  // namespace inspection::xls
