"""A person typing at a terminal: a typo or a name of no file is refused on standard error
and asked again instead of ending the session, the Enter of an answer ends its line, and
text typed on a UTF-8 terminal is kept in ISO 8859-2. Through pipes none of it happens."""

import os
import unittest

from terminal import CTRL_D, ECLIPTA, ENTER, LINE_EDITING, LITE, Terminal
from harness import D, I, S, answers, lines  # noqa: E402  (found by way of terminal)

MENU = b"co wybierasz (0-koniec) ? "
LITE_MENU = b"co wybierasz ?   :  "
CAT = b"TEST Star\r\n0 0 0 0 0 0 0 0 0 0.5 2450000.0\r\n"
# choice 3's two records for JD 2451545.7, 2000 January 2.2 (noon of January 1 is 2451545.0)
JD_RECORDS = (b"JD odpowiada  dacie: rok, miesac, dzien.ulamek\r\n"
              + lines(D(2451545.7), I(2000), "JAN", S(2.2))[0] + b"\r\n")


def iso(text):
    """The ISO 8859-2 bytes of text, by Python's own codec."""
    return text.encode("iso8859-2")


class Typing(unittest.TestCase):
    def session(self, program=ECLIPTA, files=None, **kw):
        t = Terminal(program, files, **kw)
        self.addCleanup(t.close)
        return t

    def test_a_bad_answer_is_refused_and_asked_again(self):
        # faults of a typed value with their error numbers: of a real (the JD), of an integer
        # (the menu choice)
        real_faults = [(b"x", b"Error 112:"), (b"1" * 31, b"Error 113:"), (b"0*5", b"Error 126:")]
        integer_faults = [(b"2x", b"Error 112:"), (b"1e10", b"Error 161:")]
        t = self.session()
        t.type(b"3", ENTER, after=MENU)
        for typed, report in real_faults:
            t.type(typed, ENTER, after=b"podaj JD: ")
            t.expect(report)
            t.expect(b"Type the answer again")
        t.type(b"2451545.7", ENTER, after=b"podaj JD: ")
        for typed, report in integer_faults:
            t.type(typed, ENTER, after=MENU)
            t.expect(report)
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)
        # the prompt alone is asked again, not the whole menu
        self.assertEqual(t.out.count(b"___M E N U"), 2)
        self.assertEqual(t.out.count(b"podaj JD: "), 1 + len(real_faults))
        self.assertEqual(t.out.count(MENU), 2 + len(integer_faults))
        self.assertEqual(t.file("oc.out"), JD_RECORDS, "nothing of the refusals reaches the log")

    def test_a_name_of_no_file_is_refused_and_no_file_made(self):
        load = [(MENU, b"1"), (b"zbior = ", b"algol.cat")]
        cases = [  # program, answers before, the prompt of the file name
            (ECLIPTA, [(MENU, b"1")], b"zbior = "),
            (ECLIPTA, load + [(MENU, b"5")], b"zklawiatury) "),
            (ECLIPTA, load + [(MENU, b"9")], b"podaj nazwe pliku:  "),
            (ECLIPTA, [(MENU, b"10")], b"(kolumny: czas, jasnosci) "),
            (LITE, [(LITE_MENU, b"1")], b"zbior = "),
            (LITE, [(LITE_MENU, b"1"), (b"zbior = ", b"algol.cat"), (LITE_MENU, b"5")], b"zklawiatury) "),
        ]
        for program, before, prompt in cases:
            # the first name of the run: a null answer leaves it without one
            unnamed = before == [(MENU, b"1")] or before == [(LITE_MENU, b"1")]
            # choice 10 takes its line as it is, the others a path in quotes
            directory = b"/tmp" if before == [(MENU, b"10")] else b"'/tmp'"
            with self.subTest(program=os.path.basename(program), before=before):
                t = self.session(program, {"algol.cat": CAT})
                for shown, key in before:
                    t.type(key, ENTER, after=shown)
                t.type(b"nosuch.dat", ENTER, after=prompt)
                t.expect(b"Error 151: the file does not exist; check the name, File=nosuch.dat")
                t.expect(b"Type the name of an existing file")
                t.type(directory, ENTER, after=prompt)
                t.expect(b"Error 159: access to the file denied (Is a directory)")
                if unnamed:  # a path without quotes is cut at its slash: no name at all
                    t.type(b"/tmp", ENTER, after=prompt)
                    t.expect(b"Error 165: no file name given")
                t.expect(prompt)  # asked again
                t.type(CTRL_D)  # the end of the input still ends the run
                self.assertEqual(t.finish(), 4)
                self.assertIn(b"Error 94", t.out)
                self.assertFalse(os.path.exists(os.path.join(t.dir.name, "nosuch.dat")))

    def test_the_keyboard_answer_of_a_file_name_is_taken(self):
        t = self.session()
        t.type(b"1", ENTER, after=MENU)
        t.type(b"0", ENTER, after=b"zbior = ")  # names no file: the elements are typed
        t.type(b"RZ", ENTER, after=b"podaj nazwe gwiazdy ")
        for prompt, key in ((b"podaj Mo ", b"2450000"), (b"podaj P ", b"1.2"), (b"podaj q ", b"0")):
            t.type(key, ENTER, after=prompt)
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)
        self.assertNotIn(b"Error", t.out)

    def test_the_enter_of_an_answer_ends_its_line(self):
        t = self.session()
        t.type(b"3", ENTER, after=MENU)
        t.type(b"2451545.7", ENTER, after=b"podaj JD: ")
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)
        # the terminal echoes the Enter as CR LF; the next record follows on that new line
        self.assertIn(b"? 3\r\npodaj JD: 2451545.7\r\nJD odpowiada", t.out)
        self.assertTrue(t.out.endswith(b"? 0\r\n"), t.out[-40:])

    def test_through_a_pipe_a_bad_answer_still_ends_the_run(self):
        # the dialogue on a terminal, the answers from a pipe: no person types them
        t = self.session(stdin_pipe=answers("3", "x"))
        self.assertEqual(t.finish(), 4)
        self.assertEqual(t.out.count(b"Error 112"), 1)
        self.assertNotIn(b"Type the answer again", t.out)

    def test_text_typed_in_utf8_is_kept_in_iso_8859_2(self):
        comment = "a" + 40 * "ą" + "bcdefghijklmnopqrstuvwxyz"  # 66 letters, 107 bytes of UTF-8
        t = self.session()
        t.type(b"1", ENTER, after=MENU)
        t.type(b"0", ENTER, after=b"zbior = ")
        t.type("'Żółw'".encode(), ENTER, after=b"podaj nazwe gwiazdy ")
        for prompt, key in ((b"podaj Mo ", b"2450000"), (b"podaj P ", b"1.2"), (b"podaj q ", b"0")):
            t.type(key, ENTER, after=prompt)
        t.expect("===> Żółw".encode())  # the menu shows the name as typed
        t.type(b"11", ENTER, after=MENU)
        t.expect(b"------|")
        refused = [("x€".encode(), 'Refused: the character "€" (U+20AC) is not in ISO 8859-2'.encode()),
                   ("😀".encode(), 'Refused: the character "😀" (U+1F600) is not in ISO 8859-2'.encode())]
        if not LINE_EDITING:  # the line editor itself drops a byte that is no UTF-8
            refused.append((b"\xff", b"Refused: the line typed is not UTF-8, as the terminal's locale says"))
        for typed, message in refused:
            t.type(typed, ENTER)
            t.expect(message)
            t.expect(b"Type the answer again without it.")
        t.type(comment.encode(), ENTER)
        # every character of the set's upper half, 0xA0 to 0xFF, in two comments
        upper = bytes(range(0xA0, 0x100)).decode("iso8859-2")
        for half in (upper[:48], upper[48:]):
            t.type(b"11", ENTER, after=MENU)
            t.type(half.encode(), ENTER, after=b"------|")
        t.type(b"0", ENTER, after=MENU)
        self.assertEqual(t.finish(), 0)
        log = t.file("oc.out").split(b"\r\n")
        self.assertEqual(log[0], iso("Żółw").ljust(14))  # the name cut or padded in letters
        self.assertEqual(log[-4], iso(comment[:60]))  # the comment's first 60 letters
        self.assertEqual([log[-3], log[-2]], [bytes(range(0xA0, 0xD0)).ljust(60), bytes(range(0xD0, 0x100)).ljust(60)])


if __name__ == "__main__":
    unittest.main()
