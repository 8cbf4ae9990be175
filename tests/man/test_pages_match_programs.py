"""The manual pages say what the programs do: every text a page quotes as the dialogue's
own is a text the program carries, byte for byte (its letter as the ISO 8859-2 byte), and
every option a page names is one its program's --help lists, and the other way round."""

import os
import pathlib
import re
import subprocess
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BIN_DIR = pathlib.Path(os.environ.get("ECLIPTA_BIN_DIR", ROOT / "build/release"))
MAN = ROOT / "man"

# mdoc escapes that occur inside the quoted texts, and the bytes they stand for
ESCAPES = [("\\[u0107]", "\xe6"), ("\\(en", "-"), ("\\-", "-"), ("\\e", "\\"), ("\\&", "")]
QUOTED = re.compile(r'^\.(?:It )?Ql "([^"]*)"', re.MULTILINE)
PAGE_OPTION = re.compile(r"\\-([a-z][a-z0-9-]*)")
HELP_OPTION = re.compile(r"(?<![\w-])--([a-z][a-z0-9-]*)")


def program(name):
    found = [p for p in BIN_DIR.glob(f"*/{name}") if p.is_file() and os.access(p, os.X_OK)]
    return found[0] if found else None


def unescape(text):
    for escape, plain in ESCAPES:
        text = text.replace(escape, plain)
    return text


def quoted_texts(page):
    """The texts a page quotes that hold a letter: the quoted numbers and answers
    ("-5 -30 0", "-8 ** ****") are examples of what is typed or printed, not texts."""
    texts = (unescape(t) for t in QUOTED.findall(page.read_text(encoding="utf-8")))
    return [t for t in texts if any(c.isalpha() for c in t)]


class QuotedTexts(unittest.TestCase):
    def test_every_quoted_text_is_one_the_program_carries(self):
        # eclipta-files(5) quotes records of both programs' results log.
        pages = {"eclipta": ["eclipta.1", "eclipta-files.5"], "eclipta-lite": ["eclipta-lite.1", "eclipta-files.5"]}
        carried = {}
        for name in pages:
            exe = program(name)
            if exe is None:
                self.skipTest(f"{name} is not built")
            carried[name] = exe.read_bytes()
        for name, names in pages.items():
            for page in names:
                texts = quoted_texts(MAN / page)
                self.assertTrue(texts, page)
                for text in texts:
                    # the files' page quotes the log of either program
                    carriers = carried.values() if page.endswith(".5") else [carried[name]]
                    with self.subTest(page=page, text=text):
                        self.assertTrue(any(text.encode("latin-1") in c for c in carriers), f"{text!r} in {name}")

    def test_the_letter_is_quoted_as_the_program_writes_it(self):
        # the question after the correction of choice 5: "poprawi" and the letter
        texts = quoted_texts(MAN / "eclipta.1")
        self.assertIn("czy poprawi\xe6 efemeryde ? t/n ", texts)


class OptionsAgainstHelp(unittest.TestCase):
    def test_the_page_and_help_name_the_same_options(self):
        checked = 0
        for page in sorted(MAN.glob("*.1")):
            exe = program(page.stem)
            if exe is None:
                continue
            help_text = subprocess.run([str(exe), "--help"], capture_output=True, timeout=30, check=True).stdout
            in_help = set(HELP_OPTION.findall(help_text.decode("utf-8")))
            # a page names a long option after Fl, as \-name, alone or beside its short form
            lines = [line for line in page.read_text(encoding="utf-8").splitlines() if "Fl " in line]
            in_page = {o for line in lines for o in PAGE_OPTION.findall(line)}
            with self.subTest(page=page.name):
                self.assertEqual(in_page, in_help)
                # the project gives no address for reports, so no help text promises one
                self.assertNotIn(b"Report bugs", help_text)
            checked += 1
        if not checked:
            self.skipTest("no program is built")


if __name__ == "__main__":
    unittest.main()
