#!/usr/bin/env python3
"""Lists the functions of the views that run over a number of lines.

Reads the widget sources listed by the configure step (build/widget_sources.txt,
paths relative to src/) and prints every function body longer than the limit,
longest first, as "lines  file:line  name".
Usage: scripts/long_functions.py [limit (default 80)] [build folder]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def strip_code(text):
    """Blanks comments, string and character literals, keeping line breaks."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(text):
    """Yields (first line, line count, name) for each function defined at namespace level."""
    code = strip_code(text)
    scopes = []  # one entry per open brace: True when it opens a namespace or class
    head_start = 0
    line = 1
    start_line = None
    for i, c in enumerate(code):
        if c == "\n":
            line += 1
        elif c == "{":
            head = code[head_start:i]
            at_top = all(scopes)
            if at_top:
                # A namespace, class or initialiser opens a scope; a head with
                # a parameter list opens a function body.
                is_scope = (
                    "(" not in head
                    or head.rstrip().endswith("=")
                    or re.search(r"\b(namespace|class|struct|union|enum)\b[^()]*$", head)
                    is not None
                )
                if not is_scope:
                    start_line = line - code[i - len(head.lstrip()):i].count("\n")
                    name = re.search(r"([~\w][\w:~]*)\s*\(", head)
                    fn_name = name.group(1) if name else head.strip()
                scopes.append(is_scope)
            else:
                scopes.append(False)
            head_start = i + 1
        elif c == "}":
            closed = scopes.pop() if scopes else True
            if not closed and all(scopes):
                yield start_line, line - start_line + 1, fn_name
            head_start = i + 1
        elif c == ";" and all(scopes):
            head_start = i + 1
        elif c == "#" and all(scopes):
            # preprocessor lines are not part of a declaration head
            j = code.find("\n", i)
            head_start = (j if j >= 0 else i) + 1


def main():
    limit = int(sys.argv[1]) if len(sys.argv) > 1 else 80
    build = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "build"
    listed = (build / "widget_sources.txt").read_text().split()
    found = []
    for rel in listed:
        path = ROOT / "src" / rel
        if path.suffix != ".cpp" or not path.exists():
            continue
        for first, count, name in functions(path.read_text(encoding="utf-8")):
            if count > limit:
                found.append((count, f"src/{rel}:{first}", name))
    for count, place, name in sorted(found, reverse=True):
        print(f"{count:4d}  {place}  {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
