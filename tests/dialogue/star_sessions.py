"""Shared pieces of the ephemeris dialogues: loading a star with choice 1 (from a small
ephemeris file or from the keyboard) and the records that choice writes, so that a test
of choices 4 to 7 starts from a known current star; and the O-C line of choice 5."""

from harness import A, D, F, Iw, S

ASK_FILE = ["podaj nazwe zbioru *.cat z elementami efemerydy       0 - podawanie z klawiatury"]
ASK_NAME = ["zbior = "]
KEYBOARD = [["podaj nazwe gwiazdy "], ["podaj Mo "], ["podaj P "], ["podaj q "]]


def data_record(P, M0):
    """The ephemeris data record as written, for a star whose nine star values are 0."""
    zero = 0.0
    return (b" " + Iw(zero, 2) + b" " + Iw(zero, 2) + b" " + F(zero, 4, 1) + b" " + Iw(zero, 3)
            + b" " + Iw(zero, 2) + b" " + F(zero, 4, 1) + b" " + F(zero, 6, 1) + b" " + F(zero, 6, 3)
            + b" " + F(zero, 3, 1) + b" " + F(P, 14, 10) + b" " + F(M0, 13, 5)
            + b" " + F(0.5, 3, 1, is_single=True))


class Star:
    """A star loaded by choice 1: from the file "t.cat" when q is 0, else at the keyboard
    (the keyboard path is the one that sets q). `answers`, `files`, `console` and `log`
    are the session's part for choice 1 (the menu before it excluded)."""

    def __init__(self, M0, P, q=0.0, name="TEST Star"):
        self.M0, self.P, self.q = M0, P, q
        if q == 0.0:
            self.name = name.ljust(14)[:14]
            self.answers = ["1", "t.cat"]
            self.files = {"t.cat": "%s\r\n0 0 0 0 0 0 0 0 0 %r %r\r\n" % (name, P, M0)}
            prompts = [ASK_FILE, ASK_NAME]
        else:
            word = name.split()[0]  # a bare name at the keyboard ends at its first blank
            self.name = word.ljust(14)[:14]
            self.answers = ["1", "0", word, repr(M0), repr(P), repr(q)]
            self.files = {}
            prompts = [ASK_FILE, ASK_NAME, *KEYBOARD]
        self.console = [*prompts, [self.name], [D(M0), D(P), D(q)]]
        self.log = [[self.name], data_record(P, M0), ["m0=", D(M0), " p=", S(P), " q=", S(q)]]

    def menu_args(self):
        return dict(name=self.name, M0=self.M0, P=self.P, q=self.q)


def oc_line(oc, E, Mobs, e_single):
    """The O-C line as it stands in the results log: (1X,A5,1X,F12.8,1X,A5,1X,F11.2,1X,A7,1X,F15.7)."""
    return (b" " + A("o-c= ", 5) + b" " + F(oc, 12, 8, is_single=True) + b" " + A("E= ", 5) + b" "
            + F(E, 11, 2, is_single=e_single) + b" " + A(",Mobs= ", 7) + b" " + F(Mobs, 15, 7))
