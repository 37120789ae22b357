"""Writes the Qt resource files that build the pictures and face names into the program."""

from xml.sax.saxutils import quoteattr, escape


def qrc_text(sections):
    """sections: (prefix, entries) pairs, entries being (alias, path relative to the .qrc file)."""
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">']
    for prefix, entries in sections:
        lines.append(f'<qresource prefix={quoteattr(prefix)}>')
        lines += [f'    <file alias={quoteattr(alias)}>{escape(path)}</file>' for alias, path in entries]
        lines.append('</qresource>')
    lines += ['</RCC>', '']
    return "\n".join(lines)
