"""Choice 1: the current star from an ephemeris file or from the keyboard, its echo in
oc.out, and the ephemeris block that loads again as the same star."""

import unittest

from harness import BANNER, ECLIPTA, D, DialogueCase, I, S, answers, console, log, menu, run

ASK_FILE = ["podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"]
ASK_NAME = ["zbior = "]
KEYBOARD = [["podaj nazwe gwiazdy "], ["podaj Mo "], ["podaj P "], ["podaj q "]]

KO_AQL = "KO Aql\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n"
KO_NAME = "KO Aql        "
# The data record as written, 74 columns: I2 I2 F4.1 I3 I2 F4.1 F6.1 F6.3 F3.1 F14.10 F13.5 F3.1.
KO_DATA = " 19 34 12.3   1 23 45.6   10.5  0.800 0.5   2.1000000000 2450000.50000 0.5"
KO_LOG = log([KO_NAME], KO_DATA, ["m0=", D(2450000.5), " p=", S(2.1), " q=", S(0.0)])


def loaded(name, M0, P, q):
    """Console records of choice 1 after the prompts: the name, then M0, P and q."""
    return [[name], [D(M0), D(P), D(q)]]


class EphemerisFile(DialogueCase):
    def test_ko_aql_echoes_name_data_record_and_m0_record(self):
        r = run(ECLIPTA, answers("1", "ko.cat", "0"), {"ko.cat": KO_AQL})
        self.assertEqual(len(KO_DATA), 74)
        self.assertBytes(r.oc, KO_LOG)
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ASK_FILE, ASK_NAME,
                                           *loaded(KO_NAME, 2450000.5, 2.1, 0.0),
                                           *menu(KO_NAME, 2450000.5, 2.1, 0.0)))
        self.assertEqual(r.status, 0)

    def test_layouts_of_the_data_record_load_the_same_star(self):
        rows = [
            ("commas", "19,34,12.3,1,23,45.6,10.5,0.8,0.5,2.1,2450000.5"),
            ("over lines", "19 34 12.3\r\n1 23 45.6\r\n\r\n10.5 0.8 0.5\r\n2.1 2450000.5"),
            ("more than eleven", "  19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5 0.5 77 words"),
        ]
        for case, data in rows:
            with self.subTest(case):
                r = run(ECLIPTA, answers("1", "ko.cat", "0"), {"ko.cat": "KO Aql\r\n" + data + "\r\n"})
                self.assertBytes(r.oc, KO_LOG)

    def test_block_copied_out_of_oc_out_reloads_as_the_same_star(self):
        first = run(ECLIPTA, answers("1", "ko.cat", "8", "2451545", "0"), {"ko.cat": KO_AQL})
        block = b"\r\n".join(first.oc.split(b"\r\n")[:2]) + b"\r\n"
        again = run(ECLIPTA, answers("1", "copy.cat", "8", "2451545", "0"), {"copy.cat": block})
        self.assertEqual(first.status, 0)
        self.assertBytes(again.oc, first.oc)       # name, star values, P, M0 and the HJD alike
        self.assertBytes(again.stdout, first.stdout)

    def test_name_record_longer_than_the_name_is_cut_to_14(self):
        r = run(ECLIPTA, answers("1", "long.cat", "0"),
                {"long.cat": "V1234 Sagittarii\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n"})
        self.assertBytes(r.oc.split(b"\r\n")[0], b"V1234 Sagittar")

    def test_values_too_wide_for_their_fields_print_asterisks(self):
        # RAh 5.9 is cut to 5; DECm -10, P 1234.5 and M0 12345678.9 do not fit.
        r = run(ECLIPTA, answers("1", "wide.cat", "0"),
                {"wide.cat": "Wide Star\r\n5.9 0 0 1 -10 0 -999.9 -9.999 9.9 1234.5 12345678.9\r\n"})
        data = b"  5  0  0.0   1 **  0.0 -999.9 -9.999 9.9 ************** ************* 0.5"
        self.assertEqual(len(data), 74)
        self.assertBytes(r.oc, log(["Wide Star     "], data,
                                   ["m0=", D(12345678.9), " p=", S(1234.5), " q=", S(0.0)]))


class Keyboard(DialogueCase):
    def test_keyboard_keeps_star_values_of_last_file_and_file_resets_q(self):
        name = "V505 Sgr      "
        r = run(ECLIPTA, answers("1", "0", "'V505 Sgr'", "2450000.123", "1.18287", "1.5e-10",
                                 "1", "ko.cat",
                                 "1", "0", "'V505 Sgr'", "2450000.123", "1.18287", "1.5e-10", "0"),
                {"ko.cat": KO_AQL})
        zeros = b"  0  0  0.0   0  0  0.0    0.0  0.000 0.0   1.1828700000 2450000.12300 0.5"
        kept = KO_DATA[:42] + "  1.1828700000 2450000.12300 0.5"
        m0 = ["m0=", D(2450000.123), " p=", S(1.18287), " q=", S(1.5e-10)]
        self.assertBytes(r.oc, log([name], zeros, m0) + KO_LOG + log([name], kept, m0))
        typed = [ASK_FILE, ASK_NAME, *KEYBOARD, *loaded(name, 2450000.123, 1.18287, 1.5e-10)]
        self.assertBytes(r.stdout, console(
            *BANNER, *menu(),
            *typed, *menu(name, 2450000.123, 1.18287, 1.5e-10),
            ASK_FILE, ASK_NAME, *loaded(KO_NAME, 2450000.5, 2.1, 0.0), *menu(KO_NAME, 2450000.5, 2.1, 0.0),
            *typed, *menu(name, 2450000.123, 1.18287, 1.5e-10)))


class BadInput(DialogueCase):
    def test_missing_file_is_created_empty_and_ends_the_run(self):
        r = run(ECLIPTA, answers("1", "nosuch.cat", "0"))
        self.assertEqual(r.status, 4)
        self.assertEqual(r.files.get("nosuch.cat"), b"")
        self.assertEqual(r.oc, b"")
        self.assertIn(b"94", r.stderr)
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ASK_FILE, ASK_NAME))

    def test_record_layer_failures_end_the_run_with_exit_status_4(self):
        rows = [
            ("ten numbers", "KO Aql\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1\r\n", ["1", "s.cat"]),
            # the second word is taken from the data record, the numbers from the next line
            ("one-word name", "KO\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n", ["1", "s.cat"]),
            ("a word for a number", "KO Aql\r\n19 34 12.3 1 23 45.6 abc 0.8 0.5 2.1 2450000.5\r\n",
             ["1", "s.cat"]),
            ("text at podaj Mo", KO_AQL, ["1", "0", "'V505 Sgr'", "soon"]),
        ]
        for case, text, typed in rows:
            with self.subTest(case):
                r = run(ECLIPTA, answers(*typed, "0"), {"s.cat": text})
                self.assertEqual(r.status, 4)
                self.assertEqual(r.oc, b"")
                self.assertNotEqual(r.stderr, b"")


if __name__ == "__main__":
    unittest.main()
