/*
 * Assembles the file in one buffer: room for the compound file header, the workbook globals with
 * the string table, then each sheet's records. All sheets share the strings and formats in parts_,
 * so the texts have to be settled and numbered for the file before anything is written. The
 * globals come first but name each sheet's position, so those fields are patched as the sheets are
 * written. save puts the finished bytes on disk.
 */
#include "common/xls/workbook.h"

#include "common/files/atomic_copy.h"
#include "common/xls/biff_records.h"
#include "common/xls/compound_file.h"
#include "common/xls/sst_records.h"

#include <algorithm>

namespace inspection::xls {
namespace {

constexpr qsizetype max_sheet_name_length = 31;

}  // namespace

bool is_valid_sheet_name(const QString& name) {
    if (name.isEmpty() || name.size() > max_sheet_name_length) return false;
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\''))) return false;
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return QStringLiteral(":\\/?*[]").contains(c); });
}

// The shared tables live on the heap because every sheet keeps pointers to them: moving the
// Workbook leaves their addresses unchanged. A moved-from Workbook has no tables and must be
// assigned to before further use.
Workbook::Workbook() : parts_(std::make_unique<Parts>()) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

bool Workbook::name_taken(const QString& name, int except) const {
    for (int n = 1; n <= sheet_count(); ++n) {
        if (n != except && sheet(n).name().compare(name, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

bool Workbook::check_sheet_name(const QString& name, int except) {
    if (!is_valid_sheet_name(name)) {
        error_ = QStringLiteral("not a valid sheet name: \"%1\"").arg(name);
        return false;
    }
    if (name_taken(name, except)) {
        error_ = QStringLiteral("another sheet is named \"%1\"").arg(name);
        return false;
    }
    return true;
}

bool Workbook::add_sheet(const QString& name) {
    // Sheets count from 1, so 0 exempts none of them from the comparison.
    if (!check_sheet_name(name, 0)) return false;
    // Held by pointer, so references to existing sheets stay good when the vector grows.
    sheets_.push_back(std::make_unique<Worksheet>(name, parts_->strings, parts_->formats));
    return true;
}

bool Workbook::rename_sheet(int number, const QString& name) {
    // The sheet's own name does not count as taken, so "Data" can become "data".
    if (!check_sheet_name(name, number)) return false;
    sheet(number).set_name(name);
    return true;
}

// The records follow the order BIFF8 lays down for the globals, so a new one has to go in at its
// proper place. On return sheet_offsets holds one entry per sheet, in sheet order.
void Workbook::write_globals(ByteBuffer& out, std::vector<qsizetype>& sheet_offsets,
                             const std::vector<std::uint32_t>& file_index, std::uint32_t unique,
                             std::uint32_t references) const {
    using namespace records;
    write_bof(out, SubstreamType::workbook_globals);
    write_interface_hdr(out);
    write_mms(out);
    write_interface_end(out);
    write_write_access(out, QString());
    write_codepage(out);
    write_dsf(out);
    write_tabid(out, sheet_count());
    write_fngroup_count(out);
    write_window_protect(out);
    write_protect(out);
    write_password(out);
    write_prot4rev(out);
    write_prot4rev_pass(out);
    write_backup(out);
    write_hideobj(out);
    write_window1(out, active_);
    write_datemode(out);
    write_precision(out);
    write_refreshall(out);
    write_bookbool(out);
    parts_->formats.write_fonts(out);
    parts_->formats.write_xfs(out);
    write_style(out);
    parts_->formats.write_palette(out);
    write_useselfs(out);
    // Where a sheet will start is not known yet; the place of that field is kept for file_bytes to
    // fill in.
    for (const auto& sheet : sheets_) sheet_offsets.push_back(write_boundsheet(out, sheet->name()));
    write_country(out);
    // Stream offsets count from the end of the compound file header, where the Workbook stream
    // begins.
    const std::vector<SstBucket> buckets =
        write_sst(out, compound_header_size, parts_->strings, file_index, unique, references);
    write_extsst(out, strings_per_bucket(unique), buckets);
    write_eof(out);
}

QByteArray Workbook::file_bytes() {
    if (sheets_.empty()) {
        error_ = QStringLiteral("a workbook needs at least one sheet");
        return {};
    }
    // Each distinct text a cell shows goes into the file once, in the order first seen; texts no
    // cell shows any more (overwritten ones) are left out.
    SharedStrings& strings = parts_->strings;
    // Needed before anything below: texts still pending are in neither count() nor
    // ticket_indices().
    strings.settle();
    std::vector<std::uint8_t> shown(strings.count(), 0);
    std::uint32_t references = 0;
    for (const auto& sheet : sheets_) {
        // Counts cells while marking texts, so two cells with the same text add 2 to references
        // but 1 to unique.
        references += sheet->mark_shown_strings(strings.ticket_indices(), shown);
    }
    const auto unique = static_cast<std::uint32_t>(std::count(shown.begin(), shown.end(), 1));
    std::vector<std::uint32_t> file_index;
    // With every text shown, table and file numbering agree and file_index stays empty. Otherwise
    // the shown ones are numbered without gaps: of three texts with the second overwritten, the
    // first gets 0, the third 1, and the second stays unused.
    if (unique < strings.count()) {
        file_index.assign(strings.count(), records::unused_string);
        std::uint32_t next = 0;
        for (std::uint32_t i = 0; i < strings.count(); ++i) {
            if (shown[i]) file_index[i] = next++;
        }
    }

    // Room for the whole file at once (pages not written are never touched).
    qsizetype estimate = compound_header_size + 16384 +
                         2 * static_cast<qsizetype>(strings.total_length()) +
                         3 * qsizetype{strings.count()};
    // The shared part above allows 2 bytes for each character, the wider form, and 3 for each
    // string's length and flag.
    for (const auto& sheet : sheets_) estimate += sheet->estimated_size();
    ByteBuffer out;
    out.reserve(std::min(estimate + estimate / 100, compound_header_size + max_stream_size));
    // Keeps the header's place free, so that the stream is written where it will stay.
    out.put_zeros(compound_header_size);
    std::vector<qsizetype> sheet_offsets;
    write_globals(out, sheet_offsets, file_index, unique, references);
    for (int n = 1; n <= sheet_count(); ++n) {
        // Taken before the sheet is written, so that it is the position of the sheet's first
        // record.
        out.patch_u32(sheet_offsets[n - 1],
                      static_cast<std::uint32_t>(out.size() - compound_header_size));
        sheet(n).write_records(out, {strings.ticket_indices(), file_index}, n == active_);
    }
    if (out.size() - compound_header_size > max_stream_size) {
        error_ = QStringLiteral("the workbook is too large for the file format");
        return {};
    }
    finish_compound_file(out);
    return out.take();
}

bool Workbook::save(const QString& path) {
    const QByteArray bytes = file_bytes();
    // An empty result means failure, and file_bytes has already set error_.
    if (bytes.isEmpty()) return false;
    if (!write_file_atomically(path, bytes)) {
        error_ = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace inspection::xls
