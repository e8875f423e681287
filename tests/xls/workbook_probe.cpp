/*
 * Reads workbooks back for tests by running outside programs and turning what they print into
 * plain structs. describe has the Python script print one JSON document, from which sheet_from and
 * format_from fill Sheet and Format; a cell's xf then indexes Workbook::xfs, which is how format
 * finds a cell's look. A second path converts the workbook with soffice, and read_csv, pdf_text
 * and pdf_page_count read the converted file. Every outside program goes through run. describe and
 * convert_with_libreoffice record a test failure themselves and also return an empty result, which
 * the caller must still check.
 */
#include "workbook_probe.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>

#include "support/linux_tool.h"

namespace inspection::probe {
namespace {

// xlrd counts rows and columns from 0.
int numbered(int xlrd_index) { return xlrd_index + 1; }

Run run(const QString& program, const QStringList& arguments) {
    const test_support::LinuxToolRun ran = test_support::run_linux_tool(program, arguments);
    return {ran.exit_code, QString::fromUtf8(ran.out)};
}

Format format_from(const QJsonObject& o) {
    Format f;
    f.font_height = o["font_height"].toInt();
    f.weight = o["weight"].toInt();
    f.bold = o["bold"].toBool();
    f.font_name = o["font_name"].toString();
    // Anything but an array, null included, leaves colour empty, so an automatic colour stays
    // distinct from black, which would arrive as [0,0,0].
    if (o["colour"].isArray()) {
        const QJsonArray c = o["colour"].toArray();
        f.colour = xls::Rgb{static_cast<std::uint8_t>(c[0].toInt()),
                            static_cast<std::uint8_t>(c[1].toInt()),
                            static_cast<std::uint8_t>(c[2].toInt())};
    }
    f.horizontal = o["horizontal"].toInt();
    f.wrap = o["wrap"].toBool();
    return f;
}

Sheet sheet_from(const QJsonObject& o) {
    Sheet s;
    s.name = o["name"].toString();
    for (const QJsonValue v : o["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        // Each cell arrives as [row, column, text, xf, number]. Row and column move to counting
        // from 1, while xf stays as it is because it indexes Workbook::xfs: [0,2,"x",17,null]
        // becomes row 1, column 3, text x, xf 17.
        Cell cell{numbered(c[0].toInt()), numbered(c[1].toInt()), std::nullopt, c[3].toInt(),
                  std::nullopt};
        if (c[2].isString()) cell.text = c[2].toString();
        if (c[4].isDouble()) cell.number = c[4].toDouble();
        s.cells.push_back(cell);
    }
    for (const QJsonValue v : o["merged"].toArray()) {
        const QJsonArray m = v.toArray();
        // The two middle entries swap places on the way into the range: [0,1,2,3] becomes
        // {1,3,2,4}.
        s.merged.push_back({numbered(m[0].toInt()), numbered(m[2].toInt()), numbered(m[1].toInt()),
                            numbered(m[3].toInt())});
    }
    const QJsonObject columns = o["columns"].toObject();
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // JSON object keys are strings, so the column index is parsed from the key before it is
        // shifted: "0" becomes column 1.
        s.column_widths[numbered(it.key().toInt())] = it.value().toInt();
    }
    const QJsonObject rows = o["rows"].toObject();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const QJsonArray h = it.value().toArray();
        s.row_heights[numbered(it.key().toInt())] = {h[0].toInt(), h[1].toBool()};
    }
    s.default_row_height = o["default_row_height"].toInt();
    return s;
}

}  // namespace

// Searches the cells in order and returns the first match. The pointer refers into cells, so it
// holds only as long as the sheet lives and its cells are not changed.
const Cell* Sheet::cell(int row, int column) const {
    for (const Cell& c : cells) {
        if (c.row == row && c.column == column) return &c;
    }
    return nullptr;
}

QString Sheet::text(int row, int column) const {
    const Cell* c = cell(row, column);
    // A missing cell, a cell without text and a cell with an empty text all give an empty string
    // here; use cell to tell them apart.
    return c != nullptr && c->text ? *c->text : QString();
}

std::optional<double> Sheet::number(int row, int column) const {
    const Cell* c = cell(row, column);
    return c != nullptr ? c->number : std::nullopt;
}

Format Workbook::format(const Sheet& sheet, int row, int column) const {
    const Cell* c = sheet.cell(row, column);
    // A position without a cell takes the format at index 15, so xfs must be filled that far even
    // when the sheet is empty.
    return xfs[c != nullptr ? c->xf : 15];
}

Run run_probe(const QStringList& arguments) {
    // XLS_PROBE_SCRIPT must be defined as a string literal at compile time, since QStringLiteral
    // cannot take a runtime value.
    return run(QStringLiteral("/usr/bin/python3"),
               QStringList{QStringLiteral(XLS_PROBE_SCRIPT)} + arguments);
}

std::optional<Workbook> describe(const QString& path) {
    const Run result = run_probe({QStringLiteral("describe"), path});
    // The exit code alone decides whether reading failed. ADD_FAILURE does not stop the test, so
    // the caller must test the optional before using it.
    if (result.exit_code != 0) {
        ADD_FAILURE() << "xls_probe.py describe failed: " << result.output.toStdString();
        return std::nullopt;
    }
    const QJsonObject root = QJsonDocument::fromJson(result.output.toUtf8()).object();
    Workbook book;
    for (const QJsonValue v : root["sheets"].toArray())
        book.sheets.push_back(sheet_from(v.toObject()));
    for (const QJsonValue v : root["xfs"].toArray()) book.xfs.push_back(format_from(v.toObject()));
    for (const QJsonValue v : root["problems"].toArray()) book.problems << v.toString();
    return book;
}

void write_expected_rows(const QString& path, const std::vector<QStringList>& rows) {
    QFile file(path);
    // ASSERT_TRUE returns from the enclosing function, which is why this one returns void. The
    // calling test itself runs on after such a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const QStringList& row : rows) {
        // One compact JSON array per line, such as ["a","b"]. Line breaks inside a text are
        // escaped by JSON, so a row never spreads over several lines.
        file.write(QJsonDocument(QJsonArray::fromStringList(row)).toJson(QJsonDocument::Compact));
        file.write("\n");
    }
}

QString convert_with_libreoffice(const QString& workbook, const QString& format,
                                 const QString& out_dir, const QString& pdf_pages) {
    // Lives until the function returns, so the profile directory exists for the whole soffice run
    // and is removed afterwards.
    QTemporaryDir profile;
    QString filter = format;
    if (format == QLatin1String("csv")) {
        // 44 and 34 are the character codes of the comma and the double quote, the separator and
        // quote that read_csv expects.
        filter = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");
    } else if (!pdf_pages.isEmpty()) {
        filter =
            QStringLiteral(R"(pdf:calc_pdf_Export:{"PageRange":{"type":"string","value":"%1"}})")
                .arg(pdf_pages);
    }
    const Run result =
        run(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(test_support::linux_path(profile.path())).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
             QStringLiteral("--outdir"), out_dir, workbook});
    // soffice names its output after the input, replacing the last suffix: a.b.xls converted to
    // csv gives a.b.csv. The format doubles as the suffix here, which is why the longer filter
    // string is kept in a variable of its own.
    const QString converted = out_dir + QLatin1Char('/') + QFileInfo(workbook).completeBaseName() +
                              QLatin1Char('.') + format;
    // The file is looked for as well because soffice can exit with 0 without having converted
    // anything.
    if (result.exit_code != 0 || !QFile::exists(converted)) {
        ADD_FAILURE() << "soffice failed: " << result.output.toStdString();
        return {};
    }
    return converted;
}

std::vector<QStringList> read_csv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, and the extra step of
            // i skips its twin: "a""b" reads as a"b. Commas and line breaks within quotes go into
            // the field unchanged.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // Takes in a last row that has no line break. Testing row too keeps a trailing empty field: a
    // file ending in "a," yields a and an empty text.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

QString pdf_text(const QString& path, int first_page, int last_page) {
    QStringList arguments;
    if (first_page > 0) {
        // Both bounds are passed together, so last_page has no effect unless first_page is above
        // 0.
        arguments << QStringLiteral("-f") << QString::number(first_page) << QStringLiteral("-l")
                  << QString::number(last_page);
    }
    // The closing "-" makes pdftotext write to standard output, where run picks the text up.
    return run(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-")).output;
}

int pdf_page_count(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path}).output;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // The 6 is the length of "Pages:"; the padding after it is trimmed, so "Pages:   3" gives
        // 3.
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    }
    return 0;
}

}  // namespace inspection::probe
