#!/usr/bin/python3
"""Builds the Debian package from a build folder (cpack -G DEB into a scratch folder) and checks
it as Debian would: lintian, the AppStream validator, the desktop entry against the launcher the
package installs, the manual page against the program's --help, and the changelog, copyright and
metadata against the package's own fields.

    check_package.py BUILD_FOLDER SOURCE_FOLDER

Prints every problem found and exits 1 if there is any.
"""
import gzip
import os
import re
import shlex
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from debian import copyright as dep5

PACKAGE = "duomori"
METAINFO = "usr/share/metainfo/org.duomori.Duomori.metainfo.xml"

# The project has no web site. AppStream 1.x (Debian 13) warns about the missing homepage and no
# form of <url type="homepage"> without an address passes, so that warning is the one let through.
APPSTREAM_ALLOWED = {"url-homepage-missing"}
# Debian 13's lintian runs `appstreamcli validate-tree` and reports any warning of it under this
# tag; it is let through only while the validator's warnings are all in APPSTREAM_ALLOWED.
LINTIAN_ALLOWED_IF_APPSTREAM_ALLOWED = {"appstream-metadata-validation-failed"}

# Which licence each part of the source tree is under in the copyright file (paths in the source
# tree, as Debian's copyright format has them). Every pattern must match at least one file.
LICENCES = [
    ("app/*.cpp", "Expat"),
    ("game/*.cpp", "Expat"),
    ("scores/*.cpp", "Expat"),
    ("music/*.cpp", "Expat"),
    ("assets/*.cpp", "Expat"),
    ("assets/facenames.txt", "Expat"),
    ("assets/desktop/*.desktop.in", "Expat"),
    ("packaging/duomori.6", "Expat"),
    ("assets/pictures/*", "OFL-1.1"),
    ("assets/pictures-2x/*", "OFL-1.1"),
    ("assets/icons/hicolor/*/apps/*.png", "OFL-1.1"),
    ("music/*.mid", "CC0-1.0"),
    ("tools/music/*.abc", "CC0-1.0"),
    ("assets/desktop/*.metainfo.xml", "CC0-1.0"),
]

problems = []


def problem(text):
    problems.append(text)
    print("FAIL:", text)


def run(command, check=True, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if check and result.returncode != 0:
        sys.exit(f"FAIL: {shlex.join(map(str, command))} ended with {result.returncode}:\n"
                 f"{result.stdout}{result.stderr}")
    return result


def validator_issues(output):
    """(severity, tag) of each issue appstreamcli prints as 'X: component:line: tag ...'."""
    return [(m[1], m[2]) for m in re.finditer(r"^\s*([EWIP]): \S+ ([a-z0-9-]+)", output, re.M)]


def blocking(issues):
    return sorted({tag for severity, tag in issues if severity in "EW" and tag not in APPSTREAM_ALLOWED})


def build_package(build, scratch):
    run(["cpack", "-G", "DEB", "--config", build / "CPackConfig.cmake", "-B", scratch])
    debs = sorted(scratch.glob(f"{PACKAGE}_*.deb"))
    if len(debs) != 1:
        sys.exit(f"FAIL: cpack made {len(debs)} packages: {debs}")
    root = scratch / "root"
    run(["dpkg-deb", "-x", debs[0], root])
    return debs[0], root


def field(deb, name):
    return run(["dpkg-deb", "-f", deb, name]).stdout.strip()


def check_appstream(root):
    """The metadata validates, pedantic included, but for the missing homepage."""
    result = run(["appstreamcli", "validate", "--no-net", "--pedantic", root / METAINFO], check=False)
    print(result.stdout + result.stderr)
    issues = validator_issues(result.stdout + result.stderr)
    if blocking(issues):
        problem(f"appstreamcli validate reports {blocking(issues)}")
    elif result.returncode != 0 and not any(tag in APPSTREAM_ALLOWED for _, tag in issues):
        problem(f"appstreamcli validate ended with {result.returncode} and no issue it may")


def check_lintian(deb, root):
    """No error or warning but those the missing addresses cause."""
    result = run(["lintian", "--display-info", "--fail-on", "none", deb], check=False)
    print(result.stdout)
    if result.returncode != 0:
        problem(f"lintian ended with {result.returncode}: {result.stderr}")
    tags = re.findall(rf"^([EW]): {PACKAGE}(?: binary)?: (\S+)(.*)$", result.stdout, re.M)
    for severity, tag, rest in tags:
        if tag in LINTIAN_ALLOWED_IF_APPSTREAM_ALLOWED:
            tree = run(["appstreamcli", "validate-tree", "--no-net", root], check=False)
            if not blocking(validator_issues(tree.stdout + tree.stderr)):
                continue
            print(tree.stdout + tree.stderr)
        problem(f"lintian: {severity}: {tag}{rest}")


def check_desktop_entry(root):
    """Every Exec of the desktop entry runs the launcher the package puts on the PATH."""
    launchers = [Path("/") / path.relative_to(root)
                 for folder in ("usr/games", "usr/bin") for path in (root / folder).glob("*")]
    program = root / "usr/libexec/duomori/duomori"
    if not launchers:
        problem("the package puts no launcher in /usr/games or /usr/bin")
    for launcher in launchers:
        target = (root / launcher.relative_to("/")).resolve()
        if target != program.resolve():
            problem(f"the launcher {launcher} leads to {target}, not to the program")
    entries = sorted((root / "usr/share/applications").glob("*.desktop"))
    if not entries:
        problem("the package has no desktop entry")
    for entry in entries:
        result = run(["desktop-file-validate", entry], check=False)
        if result.returncode != 0 or result.stdout.strip():
            problem(f"desktop-file-validate {entry.name}: {result.stdout}{result.stderr}")
        execs = re.findall(r"^Exec=(.*)$", entry.read_text(), re.M)
        if not execs:
            problem(f"{entry.name} has no Exec line")
        for line in execs:
            command = Path(shlex.split(line)[0])
            if command not in launchers:
                problem(f"{entry.name} runs {command}; the package's launchers are {launchers}")


def options_in_help(text):
    """The options a Qt --help lists: '  -h, --help     Displays ...' gives -h and --help."""
    found = set()
    for match in re.finditer(r"^ +(-[^ ,]+(?:, -[^ ,]+)*)", text, re.M):
        found.update(match[1].split(", "))
    return found


def check_manual_page(root):
    """The page formats without a warning, and its OPTIONS are those of --help."""
    page = root / "usr/share/man/man6/duomori.6.gz"
    if not page.exists():
        problem("no manual page at usr/share/man/man6/duomori.6.gz")
        return
    environment = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="")
    source = gzip.decompress(page.read_bytes())
    for command in (["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                    ["groff", "-man", "-ww", "-z"]):
        result = run(command, check=False, env=environment,
                     input=source.decode() if command[0] == "groff" else None)
        if result.returncode != 0 or result.stderr.strip():
            problem(f"{command[0]} warns about the manual page:\n{result.stderr}")

    # The tags of the OPTIONS section's paragraphs: the line after each .TP or .TQ, as
    # '.BR \-h ", " \-\-help'.
    section = re.search(r"^\.SH OPTIONS\n(.*?)(?=^\.SH|\Z)", source.decode(), re.M | re.S)
    if not section:
        problem("the manual page has no OPTIONS section")
        return
    documented = set()
    for tag in re.findall(r"^\.T[PQ](?: .*)?\n(.*)$", section[1], re.M):
        plain = re.sub(r"\\f[BIRP]", "", tag.replace("\\-", "-"))
        documented.update(re.findall(r"(?<![\w-])--?[A-Za-z][\w-]*", plain))

    program = root / "usr/libexec/duomori/duomori"
    listed = options_in_help(run([program, "--help"]).stdout)
    every = options_in_help(run([program, "--help-all"]).stdout)
    if not listed:
        problem("found no option in --help")
    for option in sorted(listed - documented):
        problem(f"{option} is in --help but not among the manual page's options")
    for option in sorted(documented - every):
        problem(f"the manual page documents {option}, which --help-all does not list")


def check_changelog(deb, root, scratch):
    """The changelog's latest entry is this version, signed by the package's maintainer."""
    changelog = root / f"usr/share/doc/{PACKAGE}/changelog.gz"
    if not changelog.exists():
        problem(f"no changelog at usr/share/doc/{PACKAGE}/changelog.gz")
        return
    plain = scratch / "changelog"
    plain.write_bytes(gzip.decompress(changelog.read_bytes()))
    for name in ("Version", "Maintainer"):
        latest = run(["dpkg-parsechangelog", "-l", plain, "-S", name]).stdout.strip()
        if latest != field(deb, name):
            problem(f"the changelog's latest {name} is {latest!r}, the package's {field(deb, name)!r}")


def check_metainfo_release(deb, root):
    """The AppStream metadata's newest release is the package's version."""
    releases = ElementTree.parse(root / METAINFO).getroot().findall("releases/release")
    newest = releases[0].get("version") if releases else None
    if newest != field(deb, "Version"):
        problem(f"the metadata's newest release is {newest}, the package's version {field(deb, 'Version')}")


def check_copyright(root, source):
    """The copyright file parses as Debian's format 1.0, every licence it names has its text, and
    each part of the source tree falls under the licence it is under."""
    path = root / f"usr/share/doc/{PACKAGE}/copyright"
    try:
        lines = path.read_text(encoding="utf-8").splitlines(keepends=True)
        parsed = dep5.Copyright(lines, strict=True)
    except (OSError, dep5.Error, ValueError) as error:
        problem(f"the copyright file does not parse: {error}")
        return
    texts = {paragraph.license.synopsis for paragraph in parsed.all_license_paragraphs()
             if paragraph.license.text}
    for paragraph in parsed.all_files_paragraphs():
        synopsis = paragraph.license.synopsis
        if not paragraph.license.text and synopsis not in texts:
            problem(f"the copyright file names {synopsis} without its text")
    for pattern, licence in LICENCES:
        files = sorted(path.relative_to(source).as_posix()
                       for path in source.glob(pattern) if path.is_file())
        if not files:
            problem(f"no file in the source tree matches {pattern}")
        for name in files:
            paragraph = parsed.find_files_paragraph(name)
            found = paragraph.license.synopsis if paragraph else None
            if found != licence:
                problem(f"the copyright file puts {name} under {found}, not {licence}")


def main():
    build, source = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    with tempfile.TemporaryDirectory(prefix="duomori-package-") as folder:
        scratch = Path(folder)
        deb, root = build_package(build, scratch)
        check_lintian(deb, root)
        check_appstream(root)
        check_desktop_entry(root)
        check_manual_page(root)
        check_changelog(deb, root, scratch)
        check_metainfo_release(deb, root)
        check_copyright(root, source)
    if problems:
        sys.exit(f"{len(problems)} problem(s) with the Debian package")
    print("Debian package OK")


if __name__ == "__main__":
    main()
