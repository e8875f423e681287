/*
 * Turns the command line into one Invocation, runs the command it names from a table and ends with
 * that command's exit code. The arguments are first sorted into options and positional words,
 * where help, version or a bad option ends the run. The words, --fields and --settings are then
 * checked in turn, and the password is looked up last, so no command runs after a usage error. The
 * command rekey-dir differs twice: its directory may be left out, and its password comes from that
 * directory.
 */
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>

#include "common/console/option_value.h"
#include "common/console/regular_expressions.h"
#include "common/console/version_line.h"
#include "common/record/kindergarten_fields.h"
#include "common/record/preschool_fields.h"
#include "common/recordfile/record_engine.h"
#include "common/settings/record_password.h"
#include "tools/recordtool/commands.h"
#include "tools/recordtool/console.h"
#include "tools/recordtool/default_dir.h"

namespace inspection::recordtool {
namespace {

// The field counts and exit codes in this text are typed by hand, so a change to the layouts or to
// ExitCode has to be repeated here; the usage error of take_field_count takes its numbers from the
// constants instead.
const char help_text[] = R"(Usage: recordtool [--settings DIR] COMMAND [--fields N] FILE
       recordtool rekey-dir [DIR]

Works on the record files (.edb) of kgfill, kgsummary and pssummary, of every layout: 50 fields
(kindergarten), 20 fields (preschool class) and 9 fields (the verdict history 年检记录.edb of
kgsummary and pssummary).

Commands:
  create --fields N FILE  Create an empty record file of N fields: 50 (kindergarten) or 20
                          (preschool class). An existing file is never replaced.
  dump FILE               Write every record, in order, to standard output as CSV (UTF-8,
                          RFC 4180): a header row m1,...,mN, then one row per record.
  load FILE               Append the records of a CSV on standard input, in the form dump
                          writes. The header row must be the file's own m1,...,mN. All or
                          nothing: on any error no record is written.
  check FILE              Check the file fully (read-only): password, integrity, layout, every
                          record. Prints the layout and the number of records.
  rekey FILE              Encrypt the file with a new password, read from the first line of
                          standard input (never from the command line). The records go into a
                          new file beside FILE, which is reopened with the new password and
                          compared record by record before it replaces FILE in one rename;
                          on any failure FILE is left as it was. Afterwards record_password in
                          each program's 设置.ini must be set to the new password (rekey-dir
                          does both for a whole program directory).
  rekey-dir [DIR]         Change the password of the program directory DIR: every record file
                          (*.edb) in DIR and in its folders 历年数据, 数据 and 备份 (with their
                          folders) is re-encrypted as rekey does, then record_password in
                          DIR/设置.ini is set to the new password. The old password is DIR's
                          own (its 设置.ini, or the default); the new one is read from the first
                          line of standard input (never from the command line). All or
                          nothing: every file is re-encrypted beside itself before any is
                          replaced; on any failure the files already replaced are put back,
                          设置.ini stays as it was, and the file that failed is named with the
                          reason. Close the programs that work in DIR first.
                          Without DIR, an installed recordtool takes the one of the
                          user's folders 青岚年检/kgfill, 青岚年检/kgsummary and
                          青岚年检/pssummary in the home folder (on Windows %USERPROFILE%)
                          that holds 基础库.edb, and names it on standard error.

Options:
  --settings DIR  Open files with the password of DIR/设置.ini (record_password in its
                  [General] section), as the program in DIR does. Without this option, or
                  when the setting is absent, the default password applies.
  -h, --help      Show this help.
  --version       Show the version.

The layout of an existing file (50, 20 or 9 fields) is read from the file. Passwords are never
printed.

Exit codes:
  0  Success.
  1  Usage error: unknown command or option, missing or extra argument, bad --fields,
     --settings not a directory, --settings with rekey-dir; rekey-dir without DIR when not
     exactly one of the user's folders holds 基础库.edb (nothing is changed).
  2  The file cannot be opened or is refused: no such file, cannot be read, in use by another
     program, wrong password, not a record file, damaged, wrong layout; create: the file
     already exists; rekey-dir: DIR holds no 基础库.edb, or one of its files is refused.
  3  Bad input on standard input: not UTF-8, malformed CSV, a header row other than the
     file's, a record with another number of fields, no new password. Nothing is written.
  4  Writing failed (the new file, the records, the re-encrypted copy, 设置.ini, standard
     output). The record files are as they were.
)";

// All commands share one signature, so run can look a name up and call it without a branch for
// each. A new command needs an entry here and its lines in help_text, and handling of its own in
// run if it does not take exactly one more word.
const std::map<QString, ExitCode (*)(const Invocation&)> commands = {
    {QStringLiteral("create"), create}, {QStringLiteral("dump"), dump},
    {QStringLiteral("load"), load},     {QStringLiteral("check"), check},
    {QStringLiteral("rekey"), rekey},   {QStringLiteral("rekey-dir"), rekey_dir},
};

// Puts "usage" where other failures name the file, as in "recordtool: usage: no command (see
// recordtool --help)", and returns the code so that a caller can tell and leave in one statement.
ExitCode usage_error(const QString& message) {
    tell(QStringLiteral("usage"), message + QStringLiteral(" (see recordtool --help)"));
    return ExitCode::usage;
}

// The layout --fields gives create, into call; a usage error for a wrong one, or for --fields
// given to another command.
std::optional<ExitCode> take_field_count(const QString& command,
                                         const std::optional<QString>& fields, Invocation& call) {
    // The other commands read the layout from the file, so --fields is refused there instead of
    // being silently ignored, and call.field_count stays 0.
    if (command != QLatin1String("create")) {
        if (fields) return usage_error(QStringLiteral("--fields belongs to create only"));
        return std::nullopt;
    }
    // Stays false both when --fields is absent and when its text is no number, so one test below
    // covers both: "20x" fails in toInt, while "9" converts but is refused as a layout create does
    // not make.
    bool number = false;
    call.field_count = fields ? fields->toInt(&number) : 0;
    if (!number || (call.field_count != kindergarten_field_count &&
                    call.field_count != preschool_field_count)) {
        return usage_error(QStringLiteral("create needs --fields %1 or --fields %2")
                               .arg(kindergarten_field_count)
                               .arg(preschool_field_count));
    }
    return std::nullopt;
}

// The command line as read: its options and the words that are not options.
struct CommandLine {
    // Unset means the option was not given, which later selects the default password.
    std::optional<QString> settings_dir;
    // Kept as text, because whether it is allowed depends on the command, which may come later on
    // the line.
    std::optional<QString> fields;
    // The command comes first, then the file or directory it works on.
    QStringList positional;
};

// The command line; or, when the tool ends without running a command (its help, its version, a
// usage error), how it ends.
std::variant<CommandLine, ExitCode> read_command_line(const QStringList& arguments) {
    CommandLine line;
    // These names refer to the members of line, so assigning to them fills the struct that is
    // returned.
    auto& [settings_dir, fields, positional] = line;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        // Help and version act as soon as they are met, whatever follows: "dump --help" shows the
        // help and dumps nothing. An unknown option before them still wins, as the words are taken
        // from left to right.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            write_stdout(help_text);
            return ExitCode::ok;
        }
        if (argument == QLatin1String("--version")) {
            write_stdout(version_line(QStringLiteral("recordtool")));
            return ExitCode::ok;
        }
        // The prefix test also lets in words longer than the option's name; option_value decides
        // on those, and getting no value from it is a usage error.
        if (argument.startsWith(QLatin1String("--settings"))) {
            settings_dir = option_value(arguments, at, QStringLiteral("--settings"));
            if (!settings_dir) return usage_error(QStringLiteral("--settings needs a directory"));
        } else if (argument.startsWith(QLatin1String("--fields"))) {
            fields = option_value(arguments, at, QStringLiteral("--fields"));
            if (!fields) return usage_error(QStringLiteral("--fields needs a number"));
        } else if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            // A lone "-" does not get here: it counts as a positional word, and so as a file name
            // after a command.
            return usage_error(QStringLiteral("unknown option %1").arg(argument));
        } else {
            positional.append(argument);
        }
    }
    return line;
}

// The order of the checks decides which error is told when several apply: "load --fields 20"
// without a file is told that one FILE is needed, not that --fields belongs to create.
ExitCode run(const QStringList& arguments) {
    std::variant<CommandLine, ExitCode> read = read_command_line(arguments);
    // get_if gives null when a CommandLine is held, so the std::get after this return cannot
    // throw.
    if (const ExitCode* ended = std::get_if<ExitCode>(&read)) return *ended;
    auto& [settings_dir, fields, positional] = std::get<CommandLine>(read);
    if (positional.isEmpty()) return usage_error(QStringLiteral("no command"));
    const auto command = commands.find(positional.front());
    if (command == commands.end()) {
        return usage_error(QStringLiteral("unknown command %1").arg(positional.front()));
    }
    // Only a bare rekey-dir gets a default directory. With --settings no folder is searched; the
    // command stays a single word and the count below refuses it.
    if (positional.size() == 1 && positional.front() == QLatin1String("rekey-dir") &&
        !settings_dir) {
        const DefaultDir dir = default_rekey_dir();
        if (!dir.dir) return usage_error(dir.refusal);
        positional.append(*dir.dir);
    }
    // A default directory was appended above, so it counts as the second word here.
    if (positional.size() != 2) {
        return usage_error(positional.front() == QLatin1String("rekey-dir")
                               ? QStringLiteral("one DIR is needed")
                               : QStringLiteral("one FILE is needed"));
    }

    Invocation call;
    call.file = positional[1];
    if (const std::optional<ExitCode> refused =
            take_field_count(positional.front(), fields, call)) {
        return *refused;
    }
    // An absent setting means the default password, so a mistyped directory could pass for one
    // without the setting and end in a misleading failure to open the file. It is stopped here
    // instead.
    if (settings_dir && !QFileInfo(*settings_dir).isDir()) {
        return usage_error(QStringLiteral("--settings %1 is not a directory").arg(*settings_dir));
    }
    if (positional.front() == QLatin1String("rekey-dir")) {
        // The directory's files open with its own password, as its programs open them.
        if (settings_dir) {
            // Reached with both directories given, as in "rekey-dir --settings A B", where A's
            // password need not be the one that opens B's files.
            return usage_error(
                QStringLiteral("rekey-dir reads the password of DIR's 设置.ini; "
                               "--settings does not belong to it"));
        }
        // For this command call.file holds the directory, which is also where its settings lie.
        call.password = record_password(call.file);
        return command->second(call);
    }
    // The file's own directory is not consulted: without --settings, a file beside a 设置.ini is
    // still opened with the default password.
    call.password = settings_dir ? record_password(*settings_dir) : default_record_password();
    return command->second(call);
}

}  // namespace
}  // namespace inspection::recordtool

int main(int argc, char** argv) {
    inspection::choose_regular_expression_engine();
    QCoreApplication app(argc, argv);
    // No event loop is started; the application object is there for arguments(), and the enum's
    // value becomes the exit status, so refused ends the process with 2.
    return static_cast<int>(inspection::recordtool::run(QCoreApplication::arguments()));
}
