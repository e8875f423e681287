/*
 * Collects the distinct fonts, cell styles and colours of a workbook and writes them as records
 * that are referred to by number. xf_for looks a style up or adds it, registering its font through
 * font_index on the way. Fonts and styles are only ever appended, so a number once given out stays
 * valid. The write methods emit what is registered at that moment, so they belong after the last
 * xf_for and colour_index call.
 */
#include "common/xls/cell_formats.h"

#include "common/xls/biff_records.h"

#include <algorithm>

namespace inspection::xls {
namespace {

// Excel's default colours for palette indices 8 to 63.
constexpr std::array<Rgb, CellFormats::palette_size> default_palette{{
    {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF},
    {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x00, 0x00, 0x80}, {0x80, 0x80, 0x00},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0x80, 0x80, 0x80},
    {0x99, 0x99, 0xFF}, {0x99, 0x33, 0x66}, {0xFF, 0xFF, 0xCC}, {0xCC, 0xFF, 0xFF},
    {0x66, 0x00, 0x66}, {0xFF, 0x80, 0x80}, {0x00, 0x66, 0xCC}, {0xCC, 0xCC, 0xFF},
    {0x00, 0x00, 0x80}, {0xFF, 0x00, 0xFF}, {0xFF, 0xFF, 0x00}, {0x00, 0xFF, 0xFF},
    {0x80, 0x00, 0x80}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x80}, {0x00, 0x00, 0xFF},
    {0x00, 0xCC, 0xFF}, {0xCC, 0xFF, 0xFF}, {0xCC, 0xFF, 0xCC}, {0xFF, 0xFF, 0x99},
    {0x99, 0xCC, 0xFF}, {0xFF, 0x99, 0xCC}, {0xCC, 0x99, 0xFF}, {0xFF, 0xCC, 0x99},
    {0x33, 0x66, 0xFF}, {0x33, 0xCC, 0xCC}, {0x99, 0xCC, 0x00}, {0xFF, 0xCC, 0x00},
    {0xFF, 0x99, 0x00}, {0xFF, 0x66, 0x00}, {0x66, 0x66, 0x99}, {0x96, 0x96, 0x96},
    {0x00, 0x33, 0x66}, {0x33, 0x99, 0x66}, {0x00, 0x33, 0x00}, {0x33, 0x33, 0x00},
    {0x99, 0x33, 0x00}, {0x99, 0x33, 0x66}, {0x33, 0x33, 0x99}, {0x33, 0x33, 0x33},
}};

// Excel reads at most about 4,000 XFs and 500 fonts.
constexpr std::size_t max_xfs = 4000;
constexpr std::size_t max_fonts = 500;
constexpr int style_xf_count = 15;

const QString& default_font_name() {
    static const QString name = QStringLiteral("宋体");
    return name;
}

}  // namespace

// Tests whether each optional is filled, not its value: bold = false takes bold off, while an
// empty bold leaves it alone. The style is a copy, so one obtained from CellFormats is not
// altered.
CellStyle StyleChange::applied_to(CellStyle style) const {
    if (font_height) style.font.height = *font_height;
    if (bold) style.font.bold = *bold;
    if (colour) style.font.colour = *colour;
    if (alignment) style.alignment = *alignment;
    if (wrap) style.wrap = *wrap;
    return style;
}

// Entry 0 of each table has to be the default: it becomes XF 15 and font 0, and the write methods
// take it for the fixed records. styles_ and xf_fonts_ must stay the same length from here on.
CellFormats::CellFormats() : palette_(default_palette) {
    const FontStyle default_font{default_font_height, false, automatic_colour};
    fonts_.push_back(default_font);
    styles_.push_back(CellStyle{default_font, HorizontalAlignment::general, false});
    xf_fonts_.push_back(0);
}

std::optional<std::uint16_t> CellFormats::font_index(const FontStyle& font) {
    auto found = std::find(fonts_.begin(), fonts_.end(), font);
    if (found == fonts_.end()) {
        if (fonts_.size() >= max_fonts) return std::nullopt;
        found = fonts_.insert(fonts_.end(), font);
    }
    // FONT records 0 to 3 are the default font and index 4 is never used: own fonts start at 5.
    const auto k = static_cast<std::uint16_t>(found - fonts_.begin());
    // The second font, k = 1, becomes number 5, although it is the fifth record written, because
    // number 4 has no record.
    return k == 0 ? 0 : static_cast<std::uint16_t>(k + 4);
}

std::optional<std::uint16_t> CellFormats::xf_for(const CellStyle& style) {
    const auto found = std::find(styles_.begin(), styles_.end(), style);
    if (found != styles_.end()) {
        return static_cast<std::uint16_t>(default_xf + (found - styles_.begin()));
    }
    // Tested before font_index, so a full XF table does not gain a font that no format uses. The
    // highest XF given out is 3999.
    if (default_xf + styles_.size() >= max_xfs) return std::nullopt;
    const std::optional<std::uint16_t> font = font_index(style.font);
    if (!font) return std::nullopt;
    styles_.push_back(style);
    xf_fonts_.push_back(*font);
    return static_cast<std::uint16_t>(default_xf + styles_.size() - 1);
}

std::optional<std::uint16_t> CellFormats::colour_index(Rgb colour) {
    // The default palette holds some colours twice; the first match is taken, so equal colours
    // share one index.
    auto slot = std::find(palette_.begin(), palette_.end(), colour) - palette_.begin();
    if (slot == palette_size) {
        // Only fonts use the palette, so any entry no font shows may take the colour.
        slot = palette_size - 1;
        while (slot >= 0 && palette_used_[slot]) --slot;
        // The search runs from the last entry down, so the first new colour gets slot 55, index
        // 63. slot is signed and reaches -1 when every entry is marked.
        if (slot < 0) return std::nullopt;
        palette_[slot] = colour;
    }
    // Marking also protects an entry that matched already; otherwise a later new colour could
    // overwrite it and change the fonts showing it.
    palette_used_[slot] = true;
    return static_cast<std::uint16_t>(first_palette_index + slot);
}

void CellFormats::write_fonts(ByteBuffer& out) const {
    // These are fonts 0 to 3; the loop below then has to keep the order of fonts_ for the numbers
    // from font_index to hold.
    for (int copy = 0; copy < 4; ++copy) records::write_font(out, fonts_[0], default_font_name());
    for (std::size_t k = 1; k < fonts_.size(); ++k) {
        records::write_font(out, fonts_[k], default_font_name());
    }
}

void CellFormats::write_xfs(ByteBuffer& out) const {
    // Position is the XF number: this is XF 0, the loop writes 1 to 14, the default cell is 15 and
    // styles_[1] becomes 16.
    records::write_xf(out, 0, styles_[0], records::XfKind::normal_style);
    for (int n = 1; n < style_xf_count; ++n) {
        records::write_xf(out, 0, styles_[0], records::XfKind::style);
    }
    records::write_xf(out, 0, styles_[0], records::XfKind::default_cell);
    for (std::size_t k = 1; k < styles_.size(); ++k) {
        records::write_xf(out, xf_fonts_[k], styles_[k], records::XfKind::cell);
    }
}

void CellFormats::write_palette(ByteBuffer& out) const { records::write_palette(out, palette_); }

}  // namespace inspection::xls
