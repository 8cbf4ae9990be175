"""eclipta-plan from the command line: what it lists where there is no night or no day,
the CSV and iCalendar files, local times, and the messages of a wrong command line."""
import csv
import io
import os
import pathlib
import subprocess
import tempfile
import unittest

PLAN = os.environ["ECLIPTA_PLAN"]
EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples"
SYSTEM_PYTHON = "/usr/bin/python3"

# Three stars with D given, high in the northern sky, with short periods so that every
# night has minima: the catalogue's times are JD, so the expected times need no light time.
CATALOGUE = """name,ra,dec,m0,p,duration,scale
North A,00:30:00,+75:00:00,2461000.1,0.61,1.5,jd
North B,180.0,80.0,2461000.3,0.83,2,jd
North C,06:00:00,+70:00:00,2461000.5,1.07,1,jd
"""


def run(*args, env=None, cwd=None):
    e = dict(os.environ, TZ="UTC")
    e.update(env or {})
    return subprocess.run([PLAN, *args], capture_output=True, text=True, env=e, cwd=cwd)


def rows(stdout):
    return [l for l in stdout.splitlines() if l and not l.startswith("#")]


class Plan(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.tmp = pathlib.Path(self.dir.name)
        self.cat = self.tmp / "north.csv"
        self.cat.write_text(CATALOGUE)

    def tearDown(self):
        self.dir.cleanup()

    def test_midnight_sun_lists_nothing_and_says_why(self):
        # at 69 N in mid-June the Sun stays above 69 + 23.3 - 90 = +2.3 degrees
        r = run("--site=69,19,0", "--from=2027-06-15", str(self.cat))
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(rows(r.stdout), [])
        self.assertIn("no night: the Sun stays above -12.0 deg (midnight Sun or bright night) "
                      "on 2027-06-15 to 2027-06-21", r.stdout)
        self.assertIn("nothing to list: there is no night", r.stdout)

    def test_polar_night_lists_minima_at_any_hour(self):
        # at 69 N at the December solstice the Sun's highest is 90 - 69 - 23.44 = -2.4 deg:
        # below -1 all day, so the minima of every hour are listed
        r = run("--site=69,19,0", "--from=2027-12-18", "--nights=6", "--sun=-1",
                "--min-alt=10", "--csv=out.csv", str(self.cat), cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertIn("polar night: the Sun stays below -1.0 deg all day on 2027-12-18 to "
                      "2027-12-23, minima listed at any hour", r.stdout)
        with open(self.tmp / "out.csv") as f:
            hours = {int(row["mid_utc"][11:13]) for row in csv.DictReader(f)}
        # local noon at 19 E is 10:44 UTC: minima around it too
        self.assertTrue({9, 10, 11, 12} & hours, hours)
        self.assertGreaterEqual(len(hours), 18, hours)

    def test_csv_and_icalendar_hold_the_rows_of_the_table(self):
        r = run("--site=50.06,19.94,220", "--from=2027-01-10", "--nights=3", "--partial",
                "--csv=plan.csv", "--ics=plan.ics", str(self.cat), cwd=self.tmp)
        self.assertEqual(r.returncode, 0, r.stderr)
        table = rows(r.stdout)
        with open(self.tmp / "plan.csv", newline="") as f:
            reader = csv.reader(f)
            header = next(reader)
            data = list(reader)
        self.assertEqual(header, ["star", "type", "epoch", "mid_jd", "start_jd", "end_jd",
                                  "mid_utc", "alt_start", "alt_mid", "alt_end", "az_mid",
                                  "sun_start", "sun_end", "moon_illum", "moon_sep", "coverage"])
        self.assertEqual(len(data), len(table))
        self.assertTrue(data)
        durations = {"North A": 1.5, "North B": 2.0, "North C": 1.0}
        periods = {"North A": (2461000.1, 0.61), "North B": (2461000.3, 0.83), "North C": (2461000.5, 1.07)}
        for row in data:
            star, kind, epoch = row[0], row[1], float(row[2])
            mid, start, end = map(float, row[3:6])
            m0, p = periods[star]
            # JD elements: the mid-minimum is M0 + P E itself, the window D long
            self.assertAlmostEqual(mid, m0 + p * epoch, places=6)
            self.assertEqual(kind, "s" if epoch % 1 else "p")
            self.assertAlmostEqual((end - start) * 24, durations[star], places=4)
            self.assertIn(row[15], ("whole", "partial"))
            for v in row[7:15]:
                self.assertRegex(v, r"^-?\d+\.\d\d$")
        mids = [float(r[3]) for r in data]
        self.assertEqual(mids, sorted(mids))
        # the calendar parses with a real iCalendar reader, an event per row
        check = subprocess.run(
            [SYSTEM_PYTHON, "-c",
             "import sys, icalendar\n"
             "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
             "for e in cal.walk('VEVENT'):\n"
             "    print(e['UID'], e.decoded('DTSTART').timestamp(), e.decoded('DTEND').timestamp(), e['SUMMARY'])\n",
             str(self.tmp / "plan.ics")], capture_output=True, text=True)
        if check.returncode != 0 and "No module named" in check.stderr:
            self.skipTest("python3-icalendar is not installed")
        self.assertEqual(check.returncode, 0, check.stderr)
        events = check.stdout.splitlines()
        self.assertEqual(len(events), len(data))
        for event, row in zip(events, data):
            uid, t0, t1, summary = event.split(" ", 3)
            self.assertAlmostEqual(float(t0), (float(row[4]) - 2440587.5) * 86400, delta=1)
            self.assertAlmostEqual(float(t1), (float(row[5]) - 2440587.5) * 86400, delta=1)
            self.assertTrue(summary.startswith(row[0]))
        raw = (self.tmp / "plan.ics").read_bytes()
        self.assertTrue(all(len(l) <= 75 for l in raw.split(b"\r\n")))
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))

    def test_partial_adds_to_the_whole_minima(self):
        args = ["--site=50.06,19.94,220", "--from=2027-01-10", "--nights=4", "--min-alt=35", str(self.cat)]
        whole = rows(run(*args).stdout)
        both = rows(run(*args, "--partial").stdout)
        self.assertTrue(whole)
        self.assertEqual([l for l in both if l.endswith(" whole")], whole)
        self.assertTrue(any(" partial " in l for l in both))

    def test_the_header_says_how_altitudes_are_reckoned(self):
        args = ["--site=50.06,19.94,220", "--from=2027-01-10", "--nights=1", str(self.cat)]
        self.assertIn("# altitudes geometric, without refraction\n", run(*args).stdout)
        # 1013.25 hPa x exp(-220 m / (29.3 m/K x 283.15 K)) = 986.7 hPa at 220 m
        self.assertIn("# star altitudes with refraction: 986.7 hPa, 10.0 C, relative humidity "
                      "0.50, 0.55 um; the Sun's geometric\n", run(*args, "--refraction").stdout)

    def test_local_time_from_tz_or_the_option(self):
        args = ["--site=50.06,19.94,220", "--from=2027-01-10", "--nights=1", str(self.cat)]
        for r in (run(*args, "--tz=Europe/Warsaw"), run(*args, env={"TZ": "Europe/Warsaw"})):
            line = rows(r.stdout)[0]
            f = line[16:].split()
            utc_hour = int(f[3][:2])
            # Warsaw keeps CET, UTC + 1, in January
            self.assertEqual(f[7], "CET", line)
            self.assertEqual(int(f[6][:2]), (utc_hour + 1) % 24, line)

    def test_the_examples_and_what_is_assumed(self):
        r = run("--site=50.06,19.94,220", "--from=2026-12-25", str(EXAMPLES / "rzcas.cat"),
                str(EXAMPLES / "catalogue.csv"))
        self.assertEqual(r.returncode, 0, r.stderr)
        # rzcas.cat gives no D; the catalogue gives RZ Cas and Algol theirs, not del Lib
        self.assertIn("D (the eclipse's length) assumed 0.15 P, no --duration or duration "
                      "column, for: RZ Cas, del Lib", r.stdout)
        # the primary of epoch 15227 falls at HJD 2443200.3063 + 15227 x 1.1952499
        # = 2461400.3765; the light reaches the Earth about 4.7 minutes earlier
        first = [l for l in rows(r.stdout) if " 15227.0 " in l]
        self.assertEqual(len(first), 2, r.stdout)
        for l in first:
            self.assertIn("2026-12-25 20:5", l)

    def test_the_picture_with_its_table_and_script_never_over_an_input(self):
        r = run("--site=50.06,19.94,220", "--from=2027-01-10", "--nights=2", "--plot=pic/night.png",
                str(self.cat), cwd=self.tmp)
        if r.returncode == 3:
            self.skipTest("gnuplot is not installed: " + r.stderr)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual((self.tmp / "pic/night.png").read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
        script = (self.tmp / "pic/night.gp").read_text()
        self.assertIn("title 'North A'", script)
        self.assertIn("'./night.dat'", script)
        # a picture named like the catalogue would write over it: refused, the file kept
        before = self.cat.read_bytes()
        r = run("--site=50.06,19.94,220", "--from=2027-01-10", "--nights=2",
                f"--plot={self.cat}", str(self.cat), cwd=self.tmp)
        self.assertEqual(r.returncode, 4, r.stderr)
        self.assertEqual(self.cat.read_bytes(), before)

    def test_names_from_files_cannot_reach_the_terminal(self):
        cat = self.tmp / "esc.csv"
        cat.write_text("name,ra,dec,m0,p,duration\n\"Evil\x1b[2J\",0:30:00,+75,2461000.1,0.61,1.5\n")
        r = run("--site=50,20", "--from=2027-01-10", "--nights=2", str(cat))
        self.assertNotIn("\x1b", r.stdout + r.stderr)
        self.assertIn("Evil?[2J", r.stdout)

    def test_wrong_command_lines_and_files(self):
        sites = self.tmp / "eclipta"
        sites.mkdir()
        (sites / "sites").write_text("home 50.06 19.94 220\n")
        env = {"XDG_CONFIG_HOME": str(self.tmp)}
        cases = [
            (["north.csv"], 2, "--site is wanted"),
            (["--site=50,20"], 2, "no ephemeris file"),
            (["--site=50,20", "--from=2027-02-30", "north.csv"], 2, "--from"),
            (["--site=50,20", "--nights=0", "north.csv"], 2, "--nights"),
            (["--site=50,20", "--scale=tdb", "north.csv"], 2, "--scale"),
            (["--site=away", "north.csv"], 2, "'away' is not in " + str(sites / "sites")),
            (["--site=50,20", "--tz=Mars/Olympus", "north.csv"], 2, "not known"),
            (["--site=50,20", "--plot=|cat", "north.csv"], 2, "'|'"),
            # the table for scripts would take the place of the catalogue
            (["--site=50,20", "--csv=./north.csv", "north.csv"], 2, "not written over"),
            (["--site=50,20", "--ics=north.csv", "north.csv"], 2, "not written over"),
            (["--site=home", "--nights=1", "missing.cat", "north.csv"], 1, "missing.cat: cannot be read"),
        ]
        for args, status, says in cases:
            with self.subTest(args=args):
                r = run(*args, env=env, cwd=self.tmp)
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertIn(says, r.stderr)
        self.assertEqual(self.cat.read_text(), CATALOGUE)
        # the stars that could be read are planned all the same
        r = run("--site=home", "--from=2027-01-10", "--nights=2", "missing.cat", "north.csv",
                env=env, cwd=self.tmp)
        self.assertTrue(rows(r.stdout))

    def test_help_and_version(self):
        h = run("--help")
        self.assertEqual(h.returncode, 0)
        self.assertTrue(h.stdout.startswith("Usage: eclipta-plan --site=SITE"))
        self.assertIn("eclipta-plan(1)", h.stdout)
        v = run("--version")
        self.assertEqual(v.returncode, 0)
        self.assertRegex(v.stdout.splitlines()[0], r"^eclipta-plan \(eclipta\) \d+\.\d+\.\d+$")


if __name__ == "__main__":
    unittest.main()
