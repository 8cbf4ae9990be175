"""Every fixed text of both programs, typed here once more: the banner, the menu rows,
the prompts, the headings and the messages of every choice, each with its length where
its length is given. A few dialogues reach them all, and each text must stand in the
console or results-log bytes, as a whole record, at the start of one, or within one.
A slip in a text (a lost letter, a blank too many) then has to be made twice, in the
program and in this table, to pass unseen."""

import unittest

from harness import ECLIPTA, LITE, DialogueCase, answers, run

WHOLE, START, PART = "whole record", "start of a record", "within a record"

# ---- texts the two programs share --------------------------------------------------
# (text, length or None, on the console, in the results log)
CHOICE_1 = [
    ("podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury", 80, WHOLE, None),
    ("zbior = ", 8, WHOLE, None),
    ("podaj nazwe gwiazdy ", 20, WHOLE, None),
    ("podaj Mo ", 9, WHOLE, None),
    ("podaj P ", 8, WHOLE, None),
    ("podaj q ", 8, WHOLE, None),
]
# choices 2 and 3, and the month names
DATES = [
    ("podaj rok:  ", 12, WHOLE, None),
    ("podaj numer miesiaca: ", 22, WHOLE, None),
    ("podaj dzien (ew. z ulamkiem): ", 30, WHOLE, None),
    ("podaj godzine: ", 15, WHOLE, None),
    ("podaj minute: ", 14, WHOLE, None),
    ("podaj sekunde: ", 15, WHOLE, None),
    ("JD dla zadanej daty: rok, miesac, dzien.ulamek", 46, WHOLE, WHOLE),
    ("podaj JD: ", 10, WHOLE, None),
    ("JD odpowiada  dacie: rok, miesac, dzien.ulamek", 46, WHOLE, WHOLE),
    *[(month, 3, PART, PART) for month in
      ("JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC")],
]
# choices 4, 6 and 7
FORWARD = [
    ("Wyliczanie M calc.", 18, WHOLE, None),
    (" podaj E:   ", 12, WHOLE, None),
    ("mc = ", 5, START, START),
    ("Wyliczanie minimow na przod", 27, WHOLE, None),
    ("podaj JD  ", 10, WHOLE, None),
    ("Mc-lin= ", 8, START, START),
    ("Mc-par= ", 8, START, START),
    ("E= ", 3, PART, PART),
    ("Epoka poczatkowa =", 18, START, START),
]

# ---- eclipta ------------------------------------------------------------------------
# The heading of the parabola's values in the results log: its letters stand in columns 8,
# 23 and 38 and SIGMA starts in column 51 (checked below, as the lengths are).
KWEE_HEADING = "       A              B              C            SIGMA"

# (text, length or None, on the console, in the results log)
ECLIPTA_TEXTS = [
    # start-up and the menu head
    ("PROGRAM O-C VER.7            wyniki zapisywane sa w   pliku: oc.out", 67, WHOLE, None),
    ("      ", 6, WHOLE, None),
    ("___M E N U___________________________________________", 53, WHOLE, None),
    ("bez efemerydy:    1 - wprowadzenie efemerydy gwiazdy ", 53, WHOLE, None),
    ("                  2 - przeliczanie  data --> JD", 47, WHOLE, None),
    ("                  3 - przeliczanie  JD -->data", 46, WHOLE, None),
    ("                  11 -  komentarz do pliku OC.OUT", 49, WHOLE, None),
    ("============== aktualna gwiazda: ===============> ", 50, START, None),
    ("Mo=", 3, START, None),
    ("P=", 2, PART, None),
    ("q=", 2, PART, None),
    ("z efemeryda:   4 - liczenie Mcalc przy znanej epoce E", 53, WHOLE, None),
    ("               5 - liczenie O-C  z Mobs ", 40, WHOLE, None),
    ("               6 - Wyliczanie minimow na przod (HJD)", 52, WHOLE, None),
    ("               7 - Wyliczanie minimow na przod (daty)", 53, WHOLE, None),
    ("               8 - Zmiana JD na HJD ", 36, WHOLE, None),
    ("               9 - przeliczanie na minima srednie", 49, WHOLE, None),
    ("               12- zmiana ocen jasnosci na magnituda", 52, WHOLE, None),
    ("========================== co wybierasz (0-koniec) ? ", 53, WHOLE, None),
    # choice 11
    ("PODAJ 1 LINIE KOMENTARZA (60znakow)------------------------|", 60, WHOLE, None),
    # choice 1
    *CHOICE_1,
    ("m0=", None, None, START),
    (" p=", None, None, PART),
    (" q=", None, None, PART),
    # choices 2 and 3, and the month names
    *DATES,
    # choice 8
    ("przeliczenie JD na HJD", None, WHOLE, None),
    ("dla gwiazdy z wczytanego pliku *.cat", None, WHOLE, None),
    ("podaj JD minimum=     (0-dla jd=", None, START, None),
    (")", None, PART, None),
    ("HJD = ", None, START, START),
    ("hjd-jd = ", None, PART, PART),
    # choices 4, 6 and 7
    *FORWARD,
    ("1-pri/2-sec,   rok , ies.  dzien, godz , minuta [UT]", 52, WHOLE, None),
    ("1-pri/2-sec, rok ,mies. dzien, godz , minuta [UT}", 49, None, WHOLE),
    # choice 5
    ("podaj zbior z Mobs  (0 - wpis. zklawiatury) ", None, WHOLE, None),
    ("podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /", 50, WHOLE, None),
    ("               (0-dla m-obs=", None, START, None),
    ("Mobs= ", None, WHOLE, None),
    ("   Typ=        ", None, WHOLE, None),
    ("typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem", 46, WHOLE, None),
    ("typ pliku 0- tylko CZAS ", None, WHOLE, None),
    ("          1- CZAS  i TYP_MINIMUM ", None, WHOLE, None),
    ("          2- plik min*.* z bazy TAKR", None, WHOLE, None),
    ("          3- plik o-c*.* z bazy TAKR", None, WHOLE, None),
    ("ilosc minimow=", None, None, START),
    ("o-c= ", None, PART, PART),
    (",Mobs= ", None, PART, PART),
    ("o-c2= ", None, START, START),
    # the linear correction
    ("liniowa poprawka efemerydy", None, WHOLE, WHOLE),
    ("delta p=", None, START, START),
    ("  delta m0=", None, PART, PART),
    ("wsp. korelacji=", None, START, START),
    ("czy poprawi\xe6 efemeryde ? t/n ", 29, WHOLE, None),
    ("nowy *.cat:", None, None, WHOLE),
    # choice 9
    ("przeliczanie obserwacji na minimum srednie", None, WHOLE, None),
    ("dane z pliku textowego: JD, Jasnosc", None, WHOLE, None),
    ("podaj nazwe pliku:  ", None, WHOLE, None),
    ("sredni czas, n, JDmin, JDmax, srednie E i Mcalc", None, WHOLE, WHOLE),
    ("jd-przel, jasnosc, faza ", None, WHOLE, None),
    ("jd-przel, jasnosc, faza, j-org ", None, None, WHOLE),
    # choice 10
    ("metoda kwee", None, WHOLE, None),
    ("UWAGA!! wynik nie pewny, ZAWSZE GO SPRAWDZ!", None, WHOLE, None),
    ("PODAJ NAZWE ZBIORU DANYCH (kolumny: czas, jasnosci) ", None, WHOLE, None),
    ("file=", None, None, START),
    ("podaj przyblizone minimum i przedzial szukania", None, WHOLE, None),
    ("(przedzial musi byc miejszy niz zakres danych): ", None, WHOLE, None),
    ("elementy paraboli", None, WHOLE, WHOLE),
    # (7X,'A',14X,'B',14X,'C',12X,'SIGMA'): the console takes its first blank
    (KWEE_HEADING, None, None, WHOLE),
    (KWEE_HEADING[1:], None, WHOLE, None),
    ("minimum= ", None, START, START),
    ("+/-", None, PART, PART),
    ("minimum nie znaleziono,", None, WHOLE, WHOLE),
    ("sprobuj inna wartosc pocztkowa", None, WHOLE, WHOLE),
    # choice 12
    ("najpierw wprowadz plik *.cat z efemeryda gwiazdy", None, WHOLE, None),
    ("Przeliczanie ocen na mag. dla aktualnej gwiazdy", None, START, None),
    ("dane sa zapisywane w pliku oc.out", None, WHOLE, None),
    (" w fomie: HJD, mag,ocena,komentarz", None, WHOLE, None),
    ("Jasnosci gwiazd porownania szukam w pliku starcomp", None, WHOLE, None),
    ("w formacie: Nazwa A B C itd, KO Aql 8.16 8.34 ....", None, WHOLE, None),
    ("obserwacje dla ", None, START, None),
    ("szukam ", None, START, None),
    ("mam ", None, PART, None),
    ("jasnosci gwiazd porownania dla ", None, START, START),
    ("A     B     C     D     E ....", None, WHOLE, WHOLE),
    ("podaj rok mies dzien godz min sek 1 oceny (czas i DATA w UT )   ", None, WHOLE, None),
    ("HJD , mag, oceny, komentarz", None, None, WHOLE),
    ("podaj ocene i komentarz ( do 60 znakow)  przyklAd:     a 2 v 4 b  ok", None, WHOLE, None),
    ("podaj SAMA godz min sek  nast.oceny (UT) exit = koniec", None, WHOLE, None),
    ("nie ma w zborze starcomp gwiazdy ", None, START, None),
]

# The leading blanks of the menu rows that have them, as stated beside their lengths; each
# text must be the table's own entry, so that the count guards that entry's typing.
MENU_LEADS = {
    "                  2 - przeliczanie  data --> JD": 18,
    "                  3 - przeliczanie  JD -->data": 18,
    "                  11 -  komentarz do pliku OC.OUT": 18,
    "               5 - liczenie O-C  z Mobs ": 15,
    "               6 - Wyliczanie minimow na przod (HJD)": 15,
    "               7 - Wyliczanie minimow na przod (daty)": 15,
    "               8 - Zmiana JD na HJD ": 15,
    "               9 - przeliczanie na minima srednie": 15,
    "               12- zmiana ocen jasnosci na magnituda": 15,
}

# The program's own messages, for inputs that leave their outcome open.
ECLIPTA_MESSAGES = [
    ("brak efemerydy: P = 0", None, WHOLE, None),
    ("epoki nie da sie wyznaczyc", None, WHOLE, None),
    ("brak epoki z |o-c2| <= P/2", None, WHOLE, WHOLE),
    ("nieznany typ pliku (tylko 0-3)", None, WHOLE, None),
    ("za malo minimow - brak poprawki", None, WHOLE, None),
    ("minima z jednej epoki - brak poprawki", None, WHOLE, None),
    ("wszystkie o-c rowne - brak poprawki", None, WHOLE, None),
    ("poprawki nie da sie wyznaczyc", None, WHOLE, None),
    ("brak obserwacji w pliku", None, WHOLE, None),
    ("za duzo obserwacji: wczytano tylko pierwsze 2500", None, WHOLE, WHOLE),
    ("za malo punktow w przedziale szukania (mniej niz 2)", None, WHOLE, WHOLE),
    ("za duzo punktow w przedziale szukania (wiecej niz 500)", None, WHOLE, WHOLE),
    ("czasy punktow w przedziale nie rosna", None, WHOLE, WHOLE),
    ("siatka interpolacji dluzsza niz 500 punktow", None, WHOLE, WHOLE),
    ("parabola nie do wyznaczenia w pojedynczej precyzji", None, WHOLE, WHOLE),
    ("sumy kwadratow poza zakresem pojedynczej precyzji", None, WHOLE, WHOLE),
    ("bledne lub niepelne jasnosci w starcomp dla ", None, START, None),
    ("ocena nie przeliczona: brak gwiazdy porownania a-o", None, WHOLE, None),
    ("ocena nie przeliczona: suma krokow rowna 0", None, WHOLE, None),
]

# ---- eclipta-lite -------------------------------------------------------------------
LITE_TEXTS = [
    ("########### aktualna gwiazda: ##############", 44, WHOLE, None),
    ("########### menu ###########################", 44, WHOLE, None),
    ("1 - wprowadzenie efemerydy gwiazdy", 34, WHOLE, None),
    ("2 - przeliczanie  data --> JD", 29, WHOLE, None),
    ("3 - przeliczanie  JD -->data", 28, WHOLE, None),
    ("4 - liczenie Mcalc przy znaej epoce E", 37, WHOLE, None),
    ("5 - liczenie O-C  z Mobs ", 25, WHOLE, None),
    ("6 - Wyliczanie minimow na przod (w JD)", 38, WHOLE, None),
    ("7 - Wyliczanie minimow na przod (daty)", 38, WHOLE, None),
    ("0 - koniec", 10, WHOLE, None),
    ("co wybierasz ?   :  ", 20, WHOLE, None),
    # choice 1
    *CHOICE_1,
    # choices 2 and 3
    *DATES,
    # choices 4, 6 and 7
    *FORWARD,
    ("1-pri/2-sec,    rok ,    mies.  dzien, godz , minuta", 52, WHOLE, None),
    ("1-pri/2-sec, rok ,mies. dzien, godz , minuta", 44, None, WHOLE),
    # choice 5
    ("podaj zbior z Mobs  (0 - wpis. zklawiatury) ", None, WHOLE, None),
    ("typ minimum kodujemy: 1-pri, 2-sec, 0-nie wiem", 46, WHOLE, None),
    ("jesli  plik tylko z CZAS  --> nacisnij 0", 40, WHOLE, None),
    ("           jesli CZAS  i TYP_MINIMUM --> 1  ", 44, WHOLE, None),
    ("podaj m-obs i jego typ (1 pri./2 sec./0 nie wiem /", 50, WHOLE, None),
    ("Mobs=   Typ=        ", 20, WHOLE, None),
    ("o-c= ", None, PART, PART),
    (",Mcalc=", 7, PART, PART),  # the A7 field of the O-C line
    ("o-c2= ", None, START, START),
    (",Mcalc= ", 8, PART, PART),  # the whole text in the O-C2 line
]

LITE_MESSAGES = [
    ("brak efemerydy: P = 0", None, WHOLE, None),
    ("epoki nie da sie wyznaczyc", None, WHOLE, None),
    ("brak epoki z |o-c2| <= P/2", None, WHOLE, WHOLE),
    ("nieznany typ pliku (tylko 0-1)", None, WHOLE, None),
]


# ---- the dialogues that reach them --------------------------------------------------
def light_curve(times, mag):
    return "".join("%.6f %.6f\r\n" % (t, mag(k, t)) for k, t in enumerate(times))


# a noisy V around 2450000.55, every 0.002 d
CURVE_TIMES = [2450000.0 + k * 0.002 for k in range(600)]
CURVE = light_curve(CURVE_TIMES, lambda k, t: 10 + max(0.0, 0.5 - abs(t - 2450000.55))
                    + 0.002 * ((k * 37) % 11 - 5) / 5)
BACKWARDS = "".join(line for line in reversed(CURVE.splitlines(True)))
# brightness near the end of the single range: the sums overflow
HUGE = "".join("%.6f %s\r\n" % (t, "-3e38" if k % 2 else "3e38") for k, t in enumerate(CURVE_TIMES))
# exact binary fractions: a grid that outgrows its table, a parabola single precision
# cannot form
V_EXACT = "".join("%.6f %.6f\r\n" % (2450000 + k / 64, 10 + abs(k) / 64) for k in range(-200, 201))
V_FLAT = "".join("%.14f %.10f\r\n" % (2450000.75 + k / 16384, 10 + abs(k) / 1024) for k in range(-249, 251))

KO_CAT = "KO Aql\r\n19 34 12.3 1 23 45.6 10.5 0.8 0.5 2.1 2450000.5\r\n"
ECLIPTA_FILES = {
    "ko.cat": KO_CAT,
    "v505.cat": "V505 Sgr\r\n19 53 6.4 -14 36 11 0 0 0 1.18 2450000.5\r\n",
    "xcyg.cat": "X Cyg\r\n20 43 24.2 35 35 16 0 0 0 16.4 2450000.5\r\n",
    "starcomp": "KO Aql\r\n8.16 8.34 8.51 8.70 8.93 9.10 9.24 9.40 9.62 9.81 10.0 10.2 10.4 10.6 10.9\r\n"
                "V505 Sgr\r\n8.0 abc\r\n",
    "obs3.dat": "2450000.01\r\n2453000.02\r\n2456000.03\r\n",
    "same.dat": "2450000.3\r\n2450000.2\r\n",
    "eq.dat": "2450000.25\r\n2450030.25\r\n",
    "round.dat": "2450010.1\r\n4547162.1\r\n",
    "br.dat": "2450010.2 9.1\r\n2450010.3 9.3\r\n",
    "big.dat": "".join("%.4f 9.5\r\n" % (2450000.1 + i * 1e-4) for i in range(2600)),
    "lc.dat": CURVE, "back.dat": BACKWARDS, "huge.dat": HUGE, "v.dat": V_EXACT, "flat.dat": V_FLAT,
}

ECLIPTA_SESSION = [
    "12", "5", "6", "7", "9",                       # no ephemeris yet
    "11", "komentarz",
    "2", "2000", "1", "1", "12", "0", "0",
    "3", "2451545.0",
    "8", "2451545.0",
    "10", "lc.dat", "2450000.553 0.2",              # a minimum
    "10", "lc.dat", "2450000.5501 0.001",           # one point in the window
    "10", "lc.dat", "2450000.55 0.6",               # more than 500
    "10", "back.dat", "2450000.553 0.2",
    "10", "huge.dat", "2450000.553 0.2",
    "10", "v.dat", "%r 4.0" % (2450000 + 1 / 128),
    "10", "flat.dat", "2450000.75 0.1",
    "1", "0", "'Test Star'", "2450000", "30", "0",  # 40 minima 30 days apart: every month
    "4", "100.5",
    "6", "2450010",
    "7", "2000", "1", "1",
    "5", "0", "2450010.3", "1",
    "5", "obs.dat", "4",
    "5", "empty.dat", "0",
    "5", "same.dat", "0",
    "5", "eq.dat", "0",
    "5", "obs3.dat", "0", "t",                      # accepted: P and M0 change
    "9", "br.dat",
    "9", "empty9.dat",
    "9", "big.dat",
    "1", "0", "Q", "2450000", "1", "1e-9",
    "6", "2450010",
    "5", "0", "2450010.3", "1",
    "5", "round.dat", "0",
    "1", "0", "Q", "0", "1", "-0.01",
    "5", "0", "100", "1",                           # the parabola never reaches it
    "1", "0", "T", "2450000", "1e-320", "0",
    "6", "2450010",
    "1", "ko.cat",
    "12", "2000 1 1 20 0 0", "x 2 v 4 y zle", "20 10 0", "a 2 v -2 b zle", "20 20 0", "a 2 v 4 b ok", "exit",
    "1", "v505.cat", "12",
    "1", "xcyg.cat", "12",
    "0",
]

LITE_FILES = {"ko.cat": KO_CAT, "obs.dat": "2450010.3 1\r\n"}
LITE_SESSION = [
    "5", "6", "7",
    "2", "2000", "1", "1", "12", "30", "0",
    "3", "2451545.0",
    "1", "ko.cat",
    "1", "0", "X", "2450000", "30", "0",
    "4", "100.5",
    "5", "0", "2450010.3 1",
    "5", "obs.dat", "1",
    "5", "obs.dat", "2",
    "6", "2450010",
    "7", "2000", "1", "1",
    "1", "0", "Q", "2450000", "1", "1e-9",
    "6", "2450010",
    "5", "0", "2450010.3 1",
    "1", "0", "Q", "2450000", "1", "1",
    "5", "0", "2450010.3 1",
    "1", "0", "T", "2450000", "1e-320", "0",
    "6", "2450010",
    "0",
]


def found(text, kind, data):
    """Whether text stands in data as the kind says; records begin after CR LF (on the
    console every free-form record starts with one, a log's first record with none)."""
    t = text.encode("latin-1")
    data = b"\r\n" + data
    if kind == WHOLE:
        return b"\r\n" + t + b"\r\n" in data
    if kind == START:
        return b"\r\n" + t in data
    return t in data


class FixedTexts(DialogueCase):
    def check(self, program, session, files, table):
        # The lengths are the stated ones, typed beside each text: they guard the typing of
        # this table (a lost or added blank), which the program's bytes are compared with.
        for text, length, _, _ in table:
            if length is not None:
                self.assertEqual(len(text), length, text)
        r = run(program, answers(*session), files)
        self.assertEqual(r.status, 0, r.stderr)
        missing = []
        for text, _, on_console, in_log in table:
            if on_console and not found(text, on_console, r.stdout):
                missing.append(("console", on_console, text))
            if in_log and not found(text, in_log, r.oc):
                missing.append(("log", in_log, text))
        self.assertEqual(missing, [])

    def test_eclipta(self):
        # the stated leads and columns guard the typing of the table's entries, as the lengths do
        texts = [text for text, *_ in ECLIPTA_TEXTS]
        for text, lead in MENU_LEADS.items():
            self.assertIn(text, texts)
            self.assertEqual(len(text) - len(text.lstrip(" ")), lead, text)
        self.assertEqual([KWEE_HEADING.index(c) + 1 for c in "ABC"] + [KWEE_HEADING.index("SIGMA") + 1],
                         [8, 23, 38, 51])
        self.check(ECLIPTA, ECLIPTA_SESSION, ECLIPTA_FILES, ECLIPTA_TEXTS + ECLIPTA_MESSAGES)

    def test_eclipta_lite(self):
        self.check(LITE, LITE_SESSION, LITE_FILES, LITE_TEXTS + LITE_MESSAGES)


if __name__ == "__main__":
    unittest.main()
