"""The score file "cscore.txt" as bytes: Big5 lines with CR LF ends, fixed-width name and score fields."""
import os
import subprocess

from checks import ScenarioFailure, expect, wait_until

EMPTY_ROW = " " * 20


def row_text(name, score, seconds):
    """A row as the game writes it: name and score each padded to 10 characters."""
    return name.ljust(10) + str(score).ljust(10) + str(seconds)


def encode(rows):
    return b"".join(row.encode("big5") + b"\r\n" for row in rows)


def write_with_iconv(path, rows):
    """Writes rows the way another program would: UTF-8 text turned into Big5 by iconv."""
    text = "".join(row + "\r\n" for row in rows).encode("utf-8")
    big5 = subprocess.run(["iconv", "-f", "UTF-8", "-t", "BIG5"], input=text,
                          capture_output=True, check=True).stdout
    with open(path, "wb") as file:
        file.write(big5)


def await_contents(path, acceptable, timeout=5):
    """Waits until the file holds one of the acceptable byte strings."""
    def written():
        if not os.path.exists(path):
            return None
        with open(path, "rb") as file:
            data = file.read()
        return data if data in acceptable else None
    try:
        return wait_until(written, timeout, f"{os.path.basename(path)} to be written")
    except ScenarioFailure:
        data = open(path, "rb").read() if os.path.exists(path) else None
        raise ScenarioFailure(f"{os.path.basename(path)} holds {data!r}; expected one of "
                              f"{sorted(acceptable)}") from None


def read_lines(path):
    """The file's lines as bytes, checking that each ends with CR LF."""
    with open(path, "rb") as file:
        data = file.read()
    expect(data.endswith(b"\r\n"), f"score file does not end with CR LF: {data[-20:]!r}")
    lines = data[:-2].split(b"\r\n")
    expect(all(b"\r" not in line and b"\n" not in line for line in lines),
           "score file has a line end other than CR LF")
    return lines


def score_field(line):
    """The score of a line written by the game (characters 11 to 20, Big5)."""
    return int(line.decode("big5")[10:20])
