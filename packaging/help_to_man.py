#!/usr/bin/python3
"""Writes a command-line tool's manual page from its own --help, in English or in Chinese.

    help_to_man.py TOOL NAME SUMMARY VERSION OUTPUT

The help's first line is the usage ("Usage:" or "用法："), further usage lines are indented and
begin with the tool's name. A line at the left margin that ends in a colon heads a part: the
commands, the options and the exit codes become COMMANDS, OPTIONS and EXIT STATUS (several
exit-code parts become its subsections), any other its own section. In those three, "  term  text"
lines are entries; elsewhere indented lines are kept as they are. Text before the first heading
is the DESCRIPTION.
"""
import os
import re
import subprocess
import sys

SECTIONS = [("EXIT STATUS", ("Exit codes", "退出码")), ("OPTIONS", ("Options", "选项")),
            ("COMMANDS", ("Commands", "命令"))]
USAGE = re.compile(r"^(?:Usage: |用法：)(.*)$")
HEADING = re.compile(r"^(\S.*?)\s*[:：]$")
ENTRY = re.compile(r"^( +)(\S.*?)(?: {2,}(\S.*))?$")


CJK = re.compile(r"([\u3000-\u9fff\uff00-\uffef])")


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    # Chinese has no spaces to break at: a break point after every character.
    text = CJK.sub(r"\1\\:", text)
    return "\\&" + text if text.startswith((".", "'")) else text


def join(lines):
    """One paragraph of wrapped lines; a break between two Chinese characters joins them
    without a space."""
    text = ""
    for line in (line.strip() for line in lines):
        if text and line and (text[-1].isascii() or line[0].isascii()):
            text += " "
        text += line
    return text


def section_of(heading):
    for name, words in SECTIONS:
        if any(word in heading for word in words):
            return name, heading not in words
    return heading, False


def entries(lines, out):
    entry_indent = None
    term, text = None, []

    def flush():
        if term is not None:
            out.append(".TP\n.B " + roff(term) + "\n" + roff(join(text)))

    loose = []
    for line in lines:
        match = ENTRY.match(line)
        if not match:
            loose.append(line)
            continue
        indent = len(match.group(1))
        if entry_indent is None or indent <= entry_indent:
            flush()
            entry_indent = indent
            term, text = match.group(2), [match.group(3) or ""]
        else:
            text.append(line)
    flush()
    paragraphs(loose, out)


def paragraphs(lines, out):
    block = []

    def flush():
        if not block:
            return
        if block[0].startswith(" "):
            out.append(".PP\n.nf\n" + "\n".join(roff(line) for line in block) + "\n.fi")
        else:
            out.append(".PP\n" + roff(join(block)))
        block.clear()

    for line in lines:
        if not line.strip() or (block and block[0].startswith(" ") != line.startswith(" ")):
            flush()
        if line.strip():
            block.append(line)
    flush()


def main():
    tool, name, summary, version, output = sys.argv[1:]
    environment = dict(os.environ, LC_ALL="C.UTF-8")
    help_text = subprocess.run([tool, "--help"], check=True, capture_output=True,
                               env=environment).stdout.decode("utf-8")
    lines = help_text.rstrip("\n").split("\n")
    usage = USAGE.match(lines[0])
    if not usage:
        sys.exit(f"help_to_man: {tool} --help does not begin with its usage")
    synopsis = [usage.group(1)]
    at = 1
    while at < len(lines) and lines[at].strip().startswith(name + " "):
        synopsis.append(lines[at].strip())
        at += 1

    parts = [("DESCRIPTION", None, [])]
    for line in lines[at:]:
        heading = HEADING.match(line)
        if heading:
            section, own_subsection = section_of(heading.group(1))
            parts.append((section, heading.group(1) if own_subsection else None, []))
        else:
            parts[-1][2].append(line)

    page = [f'.TH {name.upper()} 1 "" "qinglan-inspection {version}" "青岚年检"',
            ".ad l", ".nh", ".SH NAME", f"{name} \\- {roff(summary)}", ".SH SYNOPSIS"]
    for n, line in enumerate(synopsis):
        if n:
            page.append(".br")
        page.append(".B " + name + "\n" + roff(line[len(name):].strip()))
    shown = None
    for section, subsection, body in parts:
        if section != shown:
            page.append(".SH " + section)
            shown = section
        if subsection:
            page.append(".SS " + roff(subsection))
        if section in (name for name, _ in SECTIONS):
            entries(body, page)
        else:
            paragraphs(body, page)
    with open(output, "w", encoding="utf-8") as page_file:
        page_file.write("\n".join(page) + "\n")


main()
