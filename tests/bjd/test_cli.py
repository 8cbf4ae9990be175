"""eclipta-bjd from the command line: options, arguments, files, standard input, the
observation-file layouts, bad lines and the edges of UTC. The numbers themselves are
checked against astropy by the library's table and the live comparison; here a row of that
table checks that the program prints what the library computes."""
import os
import select
import subprocess
import tempfile
import unittest
from decimal import Decimal
from pathlib import Path

PROGRAM = os.path.abspath(os.environ["ECLIPTA_BJD"]) if "ECLIPTA_BJD" in os.environ else "eclipta-bjd"
HERE = Path(__file__).resolve().parent
STAR = ["--ra=19:34:12.3", "--dec=+01:23:45.6"]


def run(*args, stdin=b"", cwd=None):
    p = subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, cwd=cwd, timeout=60)
    return p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")


class Options(unittest.TestCase):
    def test_help_and_version(self):
        code, out, _ = run("--help")
        self.assertEqual(code, 0)
        self.assertTrue(out.startswith("Usage: eclipta-bjd --ra=RA --dec=DEC"))
        for opt in ("--from=SCALE", "--layout=N", "--decimals=N", "--strict", "--legacy-ra"):
            self.assertIn(opt, out)
        code, out, _ = run("--version")
        self.assertEqual(code, 0)
        self.assertRegex(out, r"^eclipta-bjd \(eclipta\) \S+\nERFA \d")

    def test_wrong_command_lines_exit_2(self):
        for args, says in [
            (["2460512.5"], "--ra and --dec are needed"),
            (STAR + ["--from=utk", "2460512.5"], "--from: one of utc, hjd, hjd-legacy, tt"),
            (STAR + ["--decimals=13", "2460512.5"], "--decimals: a whole number from 0 to 12"),
            (STAR + ["--bogus=1", "2460512.5"], "unknown or ambiguous option '--bogus'"),
            (STAR + ["--le", "2460512.5"], "unknown or ambiguous option '--le'"),
            (STAR + ["-sx", "2460512.5"], "unknown or ambiguous option '-x'"),
            (STAR + ["2460512.5", "-n"], "option '-n' needs a value"),
            (STAR + ["2460512.5", "--layout"], "option '--layout' needs a value"),
            (["--ra=25:00:00", "--dec=0", "2460512.5"], "--ra: not a right ascension"),
            (["--ra=10", "--dec=+95", "2460512.5"], "--dec: not a declination"),
            (STAR + ["--lon=20", "2460512.5"], "needs both --lon and --lat"),
            # values no star or site has: the option and its range
            (STAR + ["--pm-ra=1e12", "2460512.5"], "--pm-ra: a proper motion (mas/yr) from -20000 to 20000"),
            (STAR + ["--pm-dec=-20001", "2460512.5"], "--pm-dec: a proper motion (mas/yr) from -20000"),
            (STAR + ["--parallax=-1", "2460512.5"], "--parallax: a parallax (mas) from 0 to 1000"),
            (STAR + ["--epoch=1e9", "2460512.5"], "--epoch: a Julian year from 1000 to 3000"),
            (STAR + ["--pm-ra=10", "--epoch=1e200", "2460512.5"], "--epoch: a Julian year from 1000"),
            (STAR + ["--lon=20", "--lat=50", "--height=1e9", "2460512.5"],
             "--height: a height (metres) from -1000 to 20000"),
            (STAR + ["--lon=20", "--lat=50", "--height=1e20", "2460512.5"], "--height: a height"),
            (STAR + ["--lon=20", "--lat=50", "--height=1e100", "2460512.5"], "--height: a height"),
            (STAR + ["--lon=20", "--lat=50", "--height=1e200", "2460512.5"], "--height: a height"),
            # options that would be ignored
            (STAR + ["--layout=2", "--column=3", "m.txt"], "--column and --layout do not go together"),
            (STAR + ["--legacy-ra=10", "2460512.5"], "--legacy-ra and --legacy-dec serve eclipta's HJD"),
            (STAR + ["--legacy-dec=10", "--hjd", "2460512.5"], "--legacy-ra and --legacy-dec serve"),
        ]:
            with self.subTest(args=args):
                code, out, err = run(*args)
                self.assertEqual(code, 2)
                self.assertEqual(out, "")
                self.assertIn(says, err)
                self.assertIn("Try 'eclipta-bjd --help'", err)
                self.assertNotIn("no site given", err)

    def test_legacy_coordinates_with_legacy_output_or_input(self):
        for extra in (["--legacy"], ["--from=hjd-legacy"]):
            code, _, err = run(*STAR, "--legacy-ra=10", "--legacy-dec=5", *extra, "2460512.5")
            self.assertEqual(code, 0, err)

    def test_quiet_drops_the_notice_only(self):
        code, out, err = run(*STAR, "--quiet", "2470000.5")
        self.assertEqual(code, 0)
        self.assertNotIn("no site given", err)
        self.assertIn("leap-second table", err)  # warnings stay

    def test_gnu_forms_and_double_dash(self):
        # --opt value, --opt=value, an abbreviation, and a time after "--"
        a = run("--ra", "19:34:12.3", "--dec=+01:23:45.6", "--deci", "5", "--", "2460512.43561")
        b = run(*STAR, "-n5", "2460512.43561")
        self.assertEqual(a[0], 0)
        self.assertEqual(a[1], b[1])
        self.assertRegex(a[1], r"^2460512\.43561 2460512\.\d{5}\n$")


class AgainstTheTable(unittest.TestCase):
    def test_first_rows_of_each_scale(self):
        seen = set()
        lines = (HERE.parent / "sky" / "cases.tsv").read_text().splitlines()
        head = lines[0].split("\t")
        for line in lines[1:]:
            r = dict(zip(head, line.split("\t")))
            key = (r["scale"], r["lon"] == "-")
            if key in seen or r["scale"] == "hjd-legacy":
                continue
            seen.add(key)
            args = [f"--ra={r['ra']}", f"--dec={r['dec']}", f"--pm-ra={r['pmra']}",
                    f"--pm-dec={r['pmdec']}", f"--parallax={r['plx']}", f"--epoch={r['epoch']}",
                    f"--from={r['scale']}", "--decimals=12", "--hjd"]
            if r["lon"] != "-":
                args += [f"--lon={r['lon']}", f"--lat={r['lat']}", f"--height={r['height']}"]
            with self.subTest(row=line):
                code, out, err = run(*args, r["time"])
                self.assertEqual(code, 0, err)
                f = out.split()
                self.assertEqual(f[0], r["time"])
                for text, day, frac in ((f[1], r["bjd_day"], r["bjd_frac"]),
                                        (f[2], r["hjd_day"], r["hjd_frac"])):
                    s = (Decimal(text) - Decimal(day) - Decimal(frac)) * 86400
                    self.assertLess(abs(s), Decimal("5e-6"))
        self.assertEqual(len(seen), 6)


class Lines(unittest.TestCase):
    def test_columns_kept_and_appended(self):
        text = ("# minima of KO Aql\n"
                "\n"
                "2460512.43561 p V  0.0012\r\n"
                "  2460513.12  s  V\n"
                "2460514.5")
        code, out, err = run(*STAR, "--decimals=5", stdin=text.encode())
        self.assertEqual(code, 0, err)
        lines = out.split("\n")
        self.assertEqual(lines[0], "# minima of KO Aql")
        self.assertEqual(lines[1], "")
        self.assertRegex(lines[2], r"^2460512\.43561 p V  0\.0012 2460512\.\d{5}\r$")
        self.assertRegex(lines[3], r"^  2460513\.12  s  V 2460513\.\d{5}$")
        self.assertRegex(lines[4], r"^2460514\.5 2460514\.\d{5}$")
        self.assertIn("the Earth's centre", err)

    def test_column_option_and_extra_outputs(self):
        code, out, err = run(*STAR, "--column=2", "--hjd", "--legacy", "--lon=21", "--lat=52",
                             "--header", stdin=b"KO 2460512.43561\n")
        self.assertEqual(code, 0, err)
        head, row, _ = out.split("\n")
        self.assertEqual(head, "# BJD_TDB HJD_UTC BJD_TDB-HJD_UTC[s] HJD_eclipta "
                               "BJD_TDB-HJD_eclipta[s] appended; site: given")
        f = row.split()
        self.assertEqual(f[:2], ["KO", "2460512.43561"])
        self.assertEqual(len(f), 7)
        # BJD_TDB - HJD_UTC is TT - UTC (69.184 s) and the light time to the Sun's centre
        # from the barycentre's, within a few seconds of it
        self.assertAlmostEqual(float(f[4]), 69.184, delta=5)
        self.assertEqual(err, "")  # a site given: nothing to say

    def test_bad_lines_reported_and_passed_over(self):
        text = b"2460512.4\nnot a time\n2460513.4\n\n 2451545,5\n2460514.4\n"
        with tempfile.TemporaryDirectory() as d:
            Path(d, "m.txt").write_bytes(text)
            code, out, err = run(*STAR, "m.txt", cwd=d)
            self.assertEqual(code, 1)
            self.assertEqual([l.split()[0] for l in out.splitlines() if l],
                             ["2460512.4", "2460513.4", "2460514.4"])
            self.assertIn("m.txt:2: not a Julian Date: 'not'", err)
            self.assertIn("m.txt:5: not a Julian Date: '2451545,5'", err)
            # --strict: the lines before stay written, nothing after the first bad one
            code, out, err = run(*STAR, "--strict", "m.txt", "2460600.5", cwd=d)
            self.assertEqual(code, 1)
            self.assertEqual(len(out.splitlines()), 1)
            self.assertNotIn("m.txt:5", err)

    def test_arguments_files_and_standard_input_in_order(self):
        with tempfile.TemporaryDirectory() as d:
            Path(d, "a").write_text("2460000.5 a\n")
            code, out, err = run(*STAR, "2459000.5", "a", "-", "missing.txt", "2461000.5",
                                 stdin=b"2460500.5 stdin\n", cwd=d)
            self.assertEqual(code, 1)
            self.assertEqual([l.split()[0] for l in out.splitlines()],
                             ["2459000.5", "2460000.5", "2460500.5", "2461000.5"])
            self.assertIn("missing.txt: cannot open", err)


class NumbersThatAreNoDates(unittest.TestCase):
    def test_number_arguments_are_times_even_when_unusable(self):
        code, out, err = run(*STAR, "-q", "--", "-2451545.0", "1e7", "nan", "0000002457000.5")
        self.assertEqual(code, 1)
        self.assertRegex(out, r"^0000002457000\.5 2457000\.\d{8}\n$")  # leading zeros say nothing
        self.assertNotIn("cannot open", err)
        self.assertIn("argument -2451545.0: not a usable Julian Date: '-2451545.0' is negative", err)
        self.assertIn("argument 1e7: outside JD 0 to the year 9999", err)
        self.assertIn("argument nan: not a usable Julian Date: 'nan' is not a number", err)

    def test_exponents_alike_in_arguments_columns_and_layouts(self):
        # 2.46051244e6 is 2460512.44 exactly, the decimal point moved six places
        plain = run(*STAR, "-q", "-n8", "2460512.44")[1].split()[1]
        for args, stdin in (([], b"2.46051244e6\n"), (["-c2"], b"x 246051244D-2\n"),
                            (["-l0"], b"2.46051244E+6\n"), (["-l2"], b"h\n     2460.51244e3 pri\n")):
            with self.subTest(args=args):
                code, out, err = run(*STAR, "-q", "-n8", *args, stdin=stdin)
                self.assertEqual(code, 0, err)
                self.assertEqual(out.split("\n")[-2].split()[-1], plain)

    def test_a_file_ending_in_a_lone_cr(self):
        code, out, err = run(*STAR, "-q", "-n3", stdin=b"2457000.5\r\n2457001.5\r")
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"^2457000\.5 2457000\.\d{3}\r\n2457001\.5 2457001\.\d{3}\r$")


class AtATerminal(unittest.TestCase):
    def test_a_line_typed_is_answered_before_the_next(self):
        # standard input a terminal, standard output a pipe: each line comes out at once
        master, slave = os.openpty()
        p = subprocess.Popen([PROGRAM, *STAR, "-q", "-n3"], stdin=slave, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        os.close(slave)
        try:
            os.write(master, b"2460512.5\n")
            ready, _, _ = select.select([p.stdout], [], [], 20)
            self.assertTrue(ready, "no answer while the terminal stays open")
            self.assertRegex(os.read(p.stdout.fileno(), 4096).decode(), r"^2460512\.5 2460512\.\d{3}\n$")
        finally:
            os.write(master, b"\x04")  # end of input at the terminal
            p.communicate(timeout=20)
            os.close(master)
        self.assertEqual(p.returncode, 0)


class EdgesOfUtc(unittest.TestCase):
    def test_before_1960_only_in_tt(self):
        code, out, err = run(*STAR, "2436000.5")
        self.assertEqual(code, 1)
        self.assertEqual(out, "")
        self.assertIn("before 1960, when there was no UTC", err)
        self.assertIn("--from=tt", err)
        code, out, err = run(*STAR, "--from=tt", "2436000.5")
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"^2436000\.5 2436000\.\d{8}\n$")
        code, out, err = run(*STAR, "--from=tt", "--hjd", "2436000.5")
        self.assertEqual(code, 1)
        self.assertIn("no HJD_UTC", err)

    def test_future_utc_warned_once(self):
        code, out, err = run(*STAR, "2470000.5", "2480000.5", "2460000.5")
        self.assertEqual(code, 0)
        self.assertEqual(len(out.splitlines()), 3)
        warnings = [l for l in err.splitlines() if "leap-second table" in l]
        self.assertEqual(len(warnings), 1, err)
        self.assertIn("argument 2470000.5", warnings[0])
        self.assertIn("last known TAI-UTC of 37 s", warnings[0])
        # a TT time needs no UTC for its BJD_TDB; its HJD_UTC does
        code, out, err = run(*STAR, "--from=tt", "2470000.5")
        self.assertNotIn("leap-second table", err)
        code, out, err = run(*STAR, "--from=tt", "--hjd", "2470000.5")
        self.assertIn("leap-second table", err)
        code, out, err = run(*STAR, "--from=tt", "2520000.5")
        self.assertIn("outside 1900-2100", err)


class FastStars(unittest.TestCase):
    def test_a_fast_star_without_parallax_is_stable(self):
        # 1e-10 mas/yr moves the star by 4e-17 rad in 79 years: nothing in 12 decimals
        star = ["--ra=333.2714484697", "--dec=+79:32:24.1574516", "-n12", "--pm-ra=-262.3210"]
        outs = {run(*star, f"--pm-dec={d}", "2479564.1484003345")[:2]
                for d in ("784.1590", "784.1590000001", "784.1589999999")}
        self.assertEqual(len(outs), 1, outs)
        self.assertEqual(outs.pop()[0], 0)


class LegacyHjd(unittest.TestCase):
    def test_stated_hjd_of_choice_8_undone(self):
        # the example given for choice 8: JD 2451545.0 for a star at 18 h, -20 deg gives
        # HJD 2451544.99442382
        star = ["--ra=18:00:00", "--dec=-20:00:00", "--decimals=12"]
        _, a, _ = run(*star, "2451545.0")
        code, b, err = run(*star, "--from=hjd-legacy", "--legacy", "2451544.99442382")
        self.assertEqual(code, 0, err)
        bjd_a, bjd_b = Decimal(a.split()[1]), Decimal(b.split()[1])
        self.assertLess(abs(bjd_a - bjd_b) * 86400, Decimal("0.0005"))  # 8 decimals given
        self.assertEqual(b.split()[2], "2451544.994423820000")  # the HJD read, as eclipta's

    def test_legacy_coordinates_are_used(self):
        # the same HJD undone with other typed coordinates gives another BJD
        base = [*STAR, "--from=hjd-legacy", "--decimals=8", "2460512.43561"]
        _, a, _ = run(*base)
        _, b, _ = run(*base, "--legacy-ra=19:35:30", "--legacy-dec=+01:30:00")
        self.assertNotEqual(a, b)


def layout_file(d, name, text):
    Path(d, name).write_bytes(text.encode())
    return name


class Layouts(unittest.TestCase):
    def test_layout_2_with_a_damaged_record(self):
        text = ("header of the TAKR list\r\n"
                "KOAql2450512.4356 xxxxxxpri \r\n"
                "KOAql245051x.4356 xxxxxxpri \r\n"
                "KOAql2450513.1234 xxxxxxsec \r\n")
        with tempfile.TemporaryDirectory() as d:
            code, out, err = run(*STAR, "--layout=2", "-n4", layout_file(d, "min_ko.txt", text), cwd=d)
            self.assertEqual(code, 1)
            lines = out.split("\r\n")
            self.assertEqual(lines[0], "header of the TAKR list")
            self.assertRegex(lines[1], r"^KOAql2450512\.4356 xxxxxxpri  2450512\.\d{4}$")
            self.assertRegex(lines[2], r"^KOAql2450513\.1234 xxxxxxsec  2450513\.\d{4}$")
            self.assertEqual(lines[3], "")
            self.assertIn("min_ko.txt:3: not a record of layout 2", err)

    def test_layout_3_two_headers_and_layout_0_from_standard_input(self):
        # the time in columns 8-19, the epoch in 50-57
        row = " " * 7 + "2450512.4356" + " " * 30 + "1234.500 \n"
        with tempfile.TemporaryDirectory() as d:
            name = layout_file(d, "o-c.txt", "h1\nh2\n" + row)
            code, out, err = run(*STAR, "--layout=3", "-n5", name, cwd=d)
            self.assertEqual(code, 0, err)
            lines = out.splitlines()
            self.assertEqual(lines[:2], ["h1", "h2"])
            self.assertRegex(lines[2], r"^ {7}2450512\.4356 {30}1234\.500  2450512\.\d{5}$")
        code, out, err = run(*STAR, "--layout=0", "-", stdin=b"2450512.43561 1 extra\n\n")
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"^2450512\.43561 1 extra 2450512\.\d{8}\n\n$")

    def test_layout_2_time_as_the_line_shows_it(self):
        # columns 6-17 hold 2457768.0092 on the first line, but the line shows .00921; on the
        # second the record number pushes the time one column right
        text = ("nr   HJD min         typ  met\n"
                "   1 2457768.00921      pri  vis\n"
                "10000 2457768.0092       pri  vis\n"
                "   2 2457768.0092       pri  vis\n"
                "   3 245776800921       pri  vis\n"
                "   4 2457 768.009       pri  vis\n")
        code, out, err = run("--ra=02:51:24.4", "--dec=+69:44:42.1", "--layout=2", "--from=hjd",
                             "-n4", stdin=text.encode())
        self.assertEqual(code, 1)
        lines = out.splitlines()
        self.assertEqual(lines[0], "nr   HJD min         typ  met")
        self.assertRegex(lines[1], r"^   2 2457768\.0092       pri  vis 2457768\.\d{4}$")
        self.assertEqual(len(lines), 2)
        self.assertIn("standard input:2: the time '2457768.00921' runs outside columns 6-17 of "
                      "layout 2: '   1 2457768.00921      pri  vis'", err)
        self.assertIn("standard input:3: the time '2457768.0092' runs outside columns 6-17", err)
        self.assertIn("standard input:5: columns 6-17 of layout 2 read 2457768.00921, not the "
                      "'245776800921' the line shows", err)
        self.assertIn("standard input:6: columns 6-17 of layout 2 hold more than one number", err)

    def test_layout_3_time_as_the_line_shows_it(self):
        row = " " * 7 + "2450512.43561" + " " * 29 + "1234.500 \n"  # one digit too many
        code, out, err = run(*STAR, "--layout=3", "-q", stdin=("h1\nh2\n" + row).encode())
        self.assertEqual(code, 1)
        self.assertEqual(out, "h1\nh2\n")
        self.assertIn("standard input:3: the time '2450512.43561' runs outside columns 8-19", err)

    def test_all_digits_of_a_free_form_time(self):
        # 20 significant digits: more than a double holds, all of them taken
        code, out, _ = run(*STAR, "-q", "-n12", "--from=tt", "2460512.123456789012")
        code, out0, err = run(*STAR, "-q", "-n12", "--from=tt", "-l0",
                              stdin=b"2460512.123456789012 1\n")
        self.assertEqual(code, 0, err)
        self.assertEqual(out0.split()[-1], out.split()[-1])

    def test_strict_stops_at_a_bad_record_with_status_1(self):
        for layout in ("0", "1", "3"):
            with self.subTest(layout=layout):
                text = ("h1\nh2\n" if layout == "3" else "") + "x\n2457000.5 1\n"
                code, out, err = run("--ra=0", "--dec=0", "-q", "-l", layout, "-s", stdin=text.encode())
                self.assertEqual(code, 1, err)
                self.assertNotIn("Error 160", err)
                self.assertRegex(err, "not a record of layout " + layout + "|no time in columns")

    def test_an_hjd_header_read_as_utc_is_warned(self):
        text = b"nr   HJD min         typ  met\n   1 2457768.0092       pri  vis\n"
        code, out, err = run("--ra=02:51:24.4", "--dec=+69:44:42.1", "-q", "--layout=2", stdin=text)
        self.assertEqual(code, 0)
        self.assertIn("warning: standard input:1: the header names HJD, but the times are read "
                      "as JD in UTC", err)
        self.assertIn("--from=hjd", err)
        for scale in ("hjd", "hjd-legacy"):
            code, _, err = run("--ra=02:51:24.4", "--dec=+69:44:42.1", "-q", "--layout=2",
                               f"--from={scale}", stdin=text)
            self.assertEqual((code, err), (0, ""))
        code, _, err = run("--ra=0", "--dec=0", "-q", "--layout=2",
                           stdin=b"nr   JD min\n   1 2457768.0092       pri\n")
        self.assertEqual(err, "")

    def test_layout_1_record_continued_and_a_file_short_of_headers(self):
        code, out, err = run(*STAR, "--layout=1", "-n3", stdin=b"2450512.5\n1\n2450513.5 2\n")
        self.assertEqual(code, 0, err)
        self.assertRegex(out, r"^2450512\.5\n1 2450512\.\d{3}\n2450513\.5 2 2450513\.\d{3}\n$")
        code, out, err = run(*STAR, "--layout=3", stdin=b"only one line\n")
        self.assertEqual(code, 1)
        self.assertIn("ends among its 2 header lines", err)


if __name__ == "__main__":
    unittest.main()
