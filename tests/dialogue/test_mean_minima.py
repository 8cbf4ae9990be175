"""Choice 9: brightness observations folded onto two cycles of the ephemeris, with the
report of their mean time and reference minimum."""

import unittest

from harness import BANNER, ECLIPTA, D, DialogueCase, F, Iw, S, answers, console, log, menu, run

HEAD = [["przeliczanie obserwacji na minimum srednie"], ["dane z pliku textowego: JD, Jasnosc"],
        ["podaj nazwe pliku:  "]]
REPORT_HEAD = ["sredni czas, n, JDmin, JDmax, srednie E i Mcalc"]
NAME = "test          "


def keyboard_star(M0, P):
    """Answers, console records and log bytes of choice 1 typing an ephemeris."""
    typed = ["1", "0", "test", repr(M0), repr(P), "0"]
    screens = [["podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"],
               ["zbior = "], ["podaj nazwe gwiazdy "], ["podaj Mo "], ["podaj P "], ["podaj q "],
               [NAME], [D(M0), D(P), D(0.0)]]
    data = b"  0  0  0.0   0  0  0.0    0.0  0.000 0.0 " + F(P, 14, 10) + b" " + F(M0, 13, 5) + b" 0.5"
    echo = log([NAME], data, ["m0=", D(M0), " p=", S(P), " q=", S(0.0)])
    return typed, screens, echo


def report(Tmean, n, JDmin, JDmax, E, Mcalc):
    return (F(Tmean, 14, 5) + b" " + Iw(n, 4) + b" " + F(JDmin, 14, 5) + b" " + F(JDmax, 14, 5) +
            b" " + F(E, 9, 3) + b" " + F(Mcalc, 14, 5))


def row(converted, brightness, phase, original=None):
    line = b" " + F(converted, 14, 5) + b" " + F(brightness, 5, 2) + b" " + F(phase, 5, 2)
    return line if original is None else line + b" " + F(original, 14, 5)


class MeanMinima(DialogueCase):
    def test_two_observations_are_listed_twice_over_phases_0_to_2(self):
        # the unreadable record ends the reading: the record after it is not read
        obs = "2450010.2 9.1\r\n2450010.3 9.3\r\nkoniec\r\n2450011.0 9.9\r\n"
        typed, screens, echo = keyboard_star(2450000.0, 1.0)
        r = run(ECLIPTA, answers(*typed, "9", "obs.dat", "0"), {"obs.dat": obs})
        line = report(2450010.25, 2, 2450010, 2450010, 9, 2450009.0)
        rows = [(2450009.2, 9.1, 0.2, 2450010.2), (2450009.3, 9.3, 0.3, 2450010.3),
                (2450010.2, 9.1, 1.2, 2450010.2), (2450010.3, 9.3, 1.3, 2450010.3)]
        self.assertBytes(r.oc, echo + log(REPORT_HEAD, line, ["jd-przel, jasnosc, faza, j-org "],
                                          *[row(*x) for x in rows]))
        star = menu(NAME, 2450000.0, 1.0, 0.0)
        self.assertBytes(r.stdout, console(*BANNER, *menu(), *screens, *star, *HEAD, REPORT_HEAD, line,
                                           ["jd-przel, jasnosc, faza "], *[row(*x[:3]) for x in rows],
                                           *star))
        self.assertEqual(r.status, 0)

    def test_second_run_on_the_same_file_reports_the_same(self):
        # mean 2450010.7: E = 10, and the nearest minimum, epoch 11, falls at phase 1
        obs = "2450010.6 9.0\r\n2450010.8 9.4\r\n"
        typed, _, echo = keyboard_star(2450000.0, 1.0)
        r = run(ECLIPTA, answers(*typed, "9", "obs.dat", "9", "obs.dat", "0"), {"obs.dat": obs})
        rows = [(2450010.6, 9.0, 0.6, 2450010.6), (2450010.8, 9.4, 0.8, 2450010.8),
                (2450011.6, 9.0, 1.6, 2450010.6), (2450011.8, 9.4, 1.8, 2450010.8)]
        once = log(REPORT_HEAD, report(2450010.7, 2, 2450010, 2450010, 10, 2450010.0),
                   ["jd-przel, jasnosc, faza, j-org "], *[row(*x) for x in rows])
        self.assertBytes(r.oc, echo + once + once)

    def test_nothing_to_fold_gives_a_message_and_the_menu(self):
        typed, screens, echo = keyboard_star(2450000.0, 1.0)
        star = menu(NAME, 2450000.0, 1.0, 0.0)
        rows = [
            ("empty file", {"obs.dat": ""}),
            ("missing file, created empty", {}),
            ("no record of two numbers", {"obs.dat": "JD jasnosc\r\n2450010.2 9.1\r\n"}),
        ]
        for case, files in rows:
            with self.subTest(case):
                r = run(ECLIPTA, answers(*typed, "9", "obs.dat", "0"), files)
                self.assertBytes(r.stdout, console(*BANNER, *menu(), *screens, *star, *HEAD,
                                                   ["brak obserwacji w pliku"], *star))
                self.assertBytes(r.oc, echo)
                self.assertIn("obs.dat", r.files)
                self.assertEqual(r.status, 0)

    def test_without_a_period_nothing_is_asked(self):
        r = run(ECLIPTA, answers("9", "0"))
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ["brak efemerydy: P = 0"], *menu()))
        self.assertEqual(r.files.get("oc.out", b""), b"")

    def test_reading_stops_when_the_table_is_full(self):
        # 2500 observations fill the table with their copies one cycle on
        typed, _, echo = keyboard_star(2450000.0, 1.0)
        full = "".join("%.4f 9.5\r\n" % (2450000.1 + i * 1e-4) for i in range(2500))
        message = ["za duzo obserwacji: wczytano tylko pierwsze 2500"]
        for case, extra, told in [("one more", "2450100.5 9.9\r\n", True), ("exactly full", "", False)]:
            with self.subTest(case):
                r = run(ECLIPTA, answers(*typed, "9", "obs.dat", "0"), {"obs.dat": full + extra})
                lines = r.oc[len(echo):].split(b"\r\n")
                shown = log(message) if told else b""
                self.assertTrue(r.oc.startswith(echo + shown + log(REPORT_HEAD)))
                self.assertEqual(lines[1 if told else 0], REPORT_HEAD[0].encode())
                self.assertEqual(lines[2 if told else 1][15:19], b"2500")
                self.assertEqual(len(lines), (5 if told else 4) + 5000)
                # the last copy: E = 0, phase 0.3499 + 1
                self.assertEqual(lines[-2], row(2450001.3499, 9.5, 1.3499, 2450000.3499))
                self.assertEqual(told, console(message, end=False) in r.stdout)
                self.assertEqual(r.status, 0)


if __name__ == "__main__":
    unittest.main()
