"""Choice 12: step estimates of the current star turned into magnitudes against the
comparison stars of "starcomp", each with its heliocentric Julian Date."""

import unittest

from harness import BANNER, ECLIPTA, D, DialogueCase, F, Iw, S, answers, console, log, menu, run

NAME = "KO Aql        "
M0, P = 2450000.5, 2.1
# at 0 h, 0 deg: JD 2450000.0 (1995 October 9, 12 h UT) has HJD - JD = +0.00555307 d
KO_CAT = "KO Aql\r\n0 0 0 0 0 0 0 0 0 2.1 2450000.5\r\n"
HJD0 = 2450000.00555307

LOAD = ["1", "ko.cat"]
LOAD_SCREENS = [["podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"],
                ["zbior = "], [NAME], [D(M0), D(P), D(0.0)]]
LOAD_LOG = log([NAME], b"  0  0  0.0   0  0  0.0    0.0  0.000 0.0   2.1000000000 2450000.50000 0.5",
               ["m0=", D(M0), " p=", S(P), " q=", S(0.0)])
STAR = menu(NAME, M0, P, 0.0)

INTRO = [["Przeliczanie ocen na mag. dla aktualnej gwiazdy", NAME], ["dane sa zapisywane w pliku oc.out"],
         [" w fomie: HJD, mag,ocena,komentarz"], ["Jasnosci gwiazd porownania szukam w pliku starcomp"],
         ["w formacie: Nazwa A B C itd, KO Aql 8.16 8.34 ...."], [], ["obserwacje dla ", NAME], []]
ASK_DATE = [["podaj rok mies dzien godz min sek 1 oceny (czas i DATA w UT )   "], []]
ASK_ESTIMATE = [["podaj ocene i komentarz ( do 60 znakow)  przyklAd:     a 2 v 4 b  ok"], []]
ASK_NEXT = [["podaj SAMA godz min sek  nast.oceny (UT) exit = koniec"], []]


def looked_at(word1, word2):
    return ["szukam ", "KO".ljust(14), "Aql".ljust(14), "mam ", word1.ljust(14), word2.ljust(14)]


def magnitudes(ms):
    return b" ".join(F(m, 5, 2) for m in ms)


def found(ms):
    """The three records of a star found, as in the results log."""
    return [["jasnosci gwiazd porownania dla ", NAME], ["A     B     C     D     E ...."], magnitudes(ms)]


def estimate_log(t, m, l1, s1, v, s2, l2, comment):
    line = (F(t, 13, 5) + b" " + F(m, 5, 2) + b" " + l1.encode() + b" " + Iw(s1, 1) + b" " + v.encode() +
            b" " + Iw(s2, 1) + b" " + l2.encode() + b" " + comment.ljust(60).encode())
    return line


def estimate_console(t, m):
    return b" " + F(t, 13, 5) + b" " + F(m, 5, 2)


def on_console(recs):
    """Fixed-column records written to the console behind a blank carriage control."""
    return [b" " + r if isinstance(r, bytes) else r for r in recs]


STARCOMP = ("V505 Sgr\r\n8.0 8.1 8.2 8.3 8.4 8.5 8.6 8.7\r\n8.8 8.9 9.0 9.1 9.2 9.3 9.4\r\n"
            "KO Aql\r\n8.16 8.34 8.50 /\r\n")
# the slash leaves positions d to o with the values of the entry read before
KO_TABLE = [8.16, 8.34, 8.50, 8.3, 8.4, 8.5, 8.6, 8.7, 8.8, 8.9, 9.0, 9.1, 9.2, 9.3, 9.4]


class Estimates(DialogueCase):
    def test_night_of_estimates(self):
        r = run(ECLIPTA, answers(*LOAD, "12", "1995 10 9 12 0 0", "a 2 v 4 b  ok", "12 10 0",
                                 "A 0 v 4 b 'jasniej niz a'", "exit", "0"),
                {"ko.cat": KO_CAT, "starcomp": STARCOMP})
        t2 = HJD0 + 10 / 1440
        first = estimate_log(HJD0, 8.22, "a", 2, "v", 4, "b", "ok")
        # an upper-case letter names no comparison star: a of the first estimate serves
        second = estimate_log(t2, 8.16, "A", 0, "v", 4, "b", "jasniej niz a")
        self.assertEqual(len(first), 90)
        self.assertBytes(r.oc, LOAD_LOG + log(*found(KO_TABLE), ["HJD , mag, oceny, komentarz"], first, second))
        self.assertBytes(r.stdout, console(
            *BANNER, *menu(), *LOAD_SCREENS, *STAR, *INTRO, looked_at("V505", "Sgr"), looked_at("KO", "Aql"),
            *on_console(found(KO_TABLE)), *ASK_DATE,
            *ASK_ESTIMATE, estimate_console(HJD0, 8.22), *ASK_NEXT,
            *ASK_ESTIMATE, estimate_console(t2, 8.16), *ASK_NEXT, *STAR))
        self.assertEqual(r.status, 0)

    def test_second_run_searches_from_the_first_entry_again(self):
        r = run(ECLIPTA, answers(*LOAD, "12", "1995 10 9 12 0 0", "b 0 v 1 a ok", "exit",
                                 "12", "1995 10 9 12 0 0", "b 0 v 1 a ok", "exit", "0"),
                {"ko.cat": KO_CAT, "starcomp": STARCOMP})
        once = log(*found(KO_TABLE), ["HJD , mag, oceny, komentarz"],
                   estimate_log(HJD0, 8.34, "b", 0, "v", 1, "a", "ok"))
        self.assertBytes(r.oc, LOAD_LOG + once + once)
        self.assertEqual(r.stdout.count(console(looked_at("V505", "Sgr"), end=False)), 2)

    def test_refused_before_an_ephemeris_file(self):
        r = run(ECLIPTA, answers("12", "0"), {"starcomp": STARCOMP})
        self.assertBytes(r.stdout, console(*BANNER, *menu(), ["najpierw wprowadz plik *.cat z efemeryda gwiazdy"],
                                           *menu()))
        self.assertEqual(r.files.get("oc.out", b""), b"")

    def test_star_not_in_starcomp(self):
        missing = [["nie ma w zborze starcomp gwiazdy ", NAME]]
        rows = [
            ("no starcomp, created empty", None, []),
            ("letter case differs", "ko aql\r\n8.16 8.34 /\r\n", [looked_at("ko", "aql")]),
            ("another star only", "V505 Sgr\r\n8.0 /\r\n", [looked_at("V505", "Sgr")]),
        ]
        for case, starcomp, looked in rows:
            with self.subTest(case):
                r = run(ECLIPTA, answers(*LOAD, "12", "0"),
                        {"ko.cat": KO_CAT, **({"starcomp": starcomp} if starcomp else {})})
                self.assertBytes(r.stdout, console(*BANNER, *menu(), *LOAD_SCREENS, *STAR, *INTRO, *looked,
                                                   *missing, *STAR))
                self.assertBytes(r.oc, LOAD_LOG)
                self.assertIn("starcomp", r.files)

    def test_unreadable_entries(self):
        unreadable = [["bledne lub niepelne jasnosci w starcomp dla ", NAME]]
        rows = [
            # case, starcomp, records of the search, found: magnitudes or None
            ("unreadable name record passed over", "'V505'Sgr\r\nKO Aql\r\n8.16 8.34 /\r\n",
             [looked_at("KO", "Aql")], [8.16, 8.34] + [0] * 13),
            ("another star's magnitudes unreadable", "V505 Sgr\r\n8.0 abc\r\nKO Aql\r\n8.16 8.34 /\r\n",
             [looked_at("V505", "Sgr"), looked_at("KO", "Aql")], [8.16, 8.34] + [0] * 13),
            ("the star's magnitudes unreadable", "KO Aql\r\n8.16 8.34 x 8.5\r\n",
             [looked_at("KO", "Aql"), *unreadable], None),
            ("the file ends before 15 magnitudes", "KO Aql\r\n8.16 8.34 8.50\r\n",
             [looked_at("KO", "Aql"), *unreadable], None),
        ]
        for case, starcomp, search, table in rows:
            with self.subTest(case):
                typed = ["1995 10 9 12 0 0", "a 0 v 0 b ok", "exit"] if table else []
                r = run(ECLIPTA, answers(*LOAD, "12", *typed, "0"), {"ko.cat": KO_CAT, "starcomp": starcomp})
                head = [*BANNER, *menu(), *LOAD_SCREENS, *STAR, *INTRO, *search]
                if table is None:
                    self.assertBytes(r.stdout, console(*head, *STAR))
                    self.assertBytes(r.oc, LOAD_LOG)
                    continue
                self.assertBytes(r.stdout, console(*head, *on_console(found(table)), *ASK_DATE, *ASK_ESTIMATE,
                                                   estimate_console(HJD0, 8.16), *ASK_NEXT, *STAR))
                self.assertBytes(r.oc, LOAD_LOG + log(*found(table), ["HJD , mag, oceny, komentarz"],
                                                      estimate_log(HJD0, 8.16, "a", 0, "v", 0, "b", "ok")))

    def test_estimates_that_cannot_be_converted_are_told_and_skipped(self):
        # no letter a-o has named a first comparison star since the start; then steps of sum 0
        r = run(ECLIPTA, answers(*LOAD, "12", "1995 10 9 12 0 0", "X 2 v 4 b zle", "12 10 0",
                                 "a 2 v -2 b zle", "12 20 0", "a 2 v 4 b ok", "exit", "0"),
                {"ko.cat": KO_CAT, "starcomp": STARCOMP})
        t3 = HJD0 + 20 / 1440
        self.assertBytes(r.oc, LOAD_LOG + log(*found(KO_TABLE), ["HJD , mag, oceny, komentarz"],
                                              estimate_log(t3, 8.22, "a", 2, "v", 4, "b", "ok")))
        self.assertTrue(r.stdout.endswith(console(
            *ASK_ESTIMATE, ["ocena nie przeliczona: brak gwiazdy porownania a-o"], *ASK_NEXT,
            *ASK_ESTIMATE, ["ocena nie przeliczona: suma krokow rowna 0"], *ASK_NEXT,
            *ASK_ESTIMATE, estimate_console(t3, 8.22), *ASK_NEXT, *STAR)))
        self.assertEqual(r.status, 0)

    def test_text_at_the_date_prompt_ends_the_run_with_the_report(self):
        r = run(ECLIPTA, answers(*LOAD, "12", "jutro"), {"ko.cat": KO_CAT, "starcomp": STARCOMP})
        self.assertEqual(r.status, 4)
        self.assertNotEqual(r.stderr, b"")
        self.assertBytes(r.oc, LOAD_LOG + log(*found(KO_TABLE)))


if __name__ == "__main__":
    unittest.main()
