"""Writes the Qt resource file that builds the pictures into the program."""

from xml.sax.saxutils import quoteattr, escape


def qrc_text(entries, prefix):
    """entries: (alias, path relative to the .qrc file) in the order to list them."""
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', f'<qresource prefix={quoteattr(prefix)}>']
    lines += [f'    <file alias={quoteattr(alias)}>{escape(path)}</file>' for alias, path in entries]
    lines += ['</qresource>', '</RCC>', '']
    return "\n".join(lines)
