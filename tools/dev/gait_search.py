#!/usr/bin/env python3
"""Searches the horses' gait weights by measurement with gait_run.

Each candidate is a set of overrides: allele values, written as
@Locus=v0,v1,v2,v3 (the locus's four values for every population), and weight overrides on top of tools/genome_content.py,
written as POPULATION:Locus=allele:code[,allele:code...] (an underscore in the
population's name stands for a space; the locus's weights
replaced in that population and in every population nested in it that does not
set the locus itself). A candidate's pop.xml goes into a copy of the program
folder and gait_run measures it: races on the race track's race world and runs
in the power plant's wheel. The score counts both:

  - every population's mean race speed (racers against their own goal, the
    island's horses against theirs), capped at the goal, so speed past it buys
    nothing;
  - the wheel's median turn, capped at its goal;
  - how often two runners light the plant within a minute, capped at 8 of 10,
    and the pairs' median highest spin in that minute, capped at 70;
  - horses that do not walk on a place's floor (below 9 in 10), a penalty;
  - falls, stalls, gliding runs and wheel runners on their back, each a penalty;
  - racers not clearly faster than the island's horses, a penalty;
  - racers standing taller than --racer-height (gait_run's height column), a
    penalty: a racer must fit its lane band at the race track.

Modes:
  gait_search.py eval  [options] [OVERRIDE ...]   measure one candidate
  gait_search.py climb [options] --space SPACE [OVERRIDE ...]
      coordinate climb from the given candidate: for each entry of SPACE
      (POPULATION:Locus=a|b|c, each alternative fixes that allele), keep the
      alternative that scores best; repeats while a pass improves.
  gait_search.py evolve [options] --space SPACE [--tries N] [OVERRIDE ...]
      from the given candidate, N times: set one to three random entries of
      SPACE to random alternatives and keep the result when it scores better
      (a rough landscape traps the coordinate climb; this steps over ridges).
  gait_search.py write --program DIR [OVERRIDE ...]
      writes the candidate's pop.xml into that program folder (a copy of
      build/game), to watch it in the gallery, the sandbox or the game.

Options: --gait-run PATH (build/gait_run), --program DIR (build/game),
  --runners N (30), --seeds 1,2 (1), --populations "fest horse,horse,..."
  --jobs N (2; populations measured side by side), --racer-goal U (1.5; the
  racers' speed goal), --racer-height H (none; the racers' tallest standing
  height before a penalty).

The best candidate is printed as overrides; write them into genome_content.py
(the generator), not into data/pop.xml.

Run from the repository root: python3 tools/dev/gait_search.py eval horse:Pace=1:1
"""
import argparse
import concurrent.futures
import copy
import importlib.util
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RACERS = "fest horse"
RACER_GOAL = 1.5      # units a second on the race track
ISLAND_GOAL = 1.0
WHEEL_GOAL = 15.0     # degrees a second, median
RACER_LEAD = 1.15     # racers at least this much faster than the island's horses


def load_content():
    spec = importlib.util.spec_from_file_location("genome_content", os.path.join(ROOT, "tools", "genome_content.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def find_population(tree, name):
    for entry in tree:
        if entry[0] == name:
            return entry
        found = find_population(entry[2], name)
        if found:
            return found
    return None


def parse_override(text):
    """'horse:Pace=1:1,3:4' -> ('horse', 'Pace', {1: 1, 3: 4})."""
    population, rest = text.split(":", 1)
    population = population.replace("_", " ")
    locus, weights = rest.split("=", 1)
    table = {}
    for item in weights.split(","):
        allele, code = item.split(":")
        table[int(allele)] = int(code)
    return population, locus, table


def apply_overrides(content, overrides):
    populations = copy.deepcopy(content.POPULATIONS)
    for text in overrides:
        population, locus, table = parse_override(text)
        if locus not in content.INDEX:
            raise SystemExit("no locus %s" % locus)
        entry = find_population(populations, population)
        if entry is None:
            raise SystemExit("no population %s" % population)
        entry[1][locus] = table
    return populations


def split_overrides(overrides):
    """Allele values (@Locus=v0,v1,v2,v3) apart from population weights."""
    values = [o for o in overrides if o.startswith("@")]
    return values, [o for o in overrides if not o.startswith("@")]


def apply_values(content, values):
    loci = list(content.LOCI)
    for text in values:
        locus, numbers = text[1:].split("=", 1)
        if locus not in content.INDEX:
            raise SystemExit("no locus %s" % locus)
        parsed = [float(v) for v in numbers.split(",")]
        if len(parsed) != 4:
            raise SystemExit("four allele values for %s" % locus)
        loci[content.INDEX[locus]] = (locus, parsed)
    return loci


def write_program(content, overrides, folder):
    values, weights = split_overrides(overrides)
    saved = content.POPULATIONS, content.LOCI
    content.POPULATIONS = apply_overrides(content, weights)
    content.LOCI = apply_values(content, values)
    try:
        with open(os.path.join(folder, "data", "pop.xml"), "w") as f:
            f.write(content.pop_xml())
        with open(os.path.join(folder, "data", "genes.xml"), "w") as f:
            f.write(content.genes_xml())
    finally:
        content.POPULATIONS, content.LOCI = saved


def run_gait(args, folder, seed, population):
    out = subprocess.run([args.gait_run, folder, str(args.runners), str(seed), population],
                         capture_output=True, text=True, check=True).stdout
    for line in out.splitlines():
        if line.startswith(population + " ") or line.startswith(population[:12] + " "):
            return parse_row(population, line)
    raise RuntimeError("no row for %s in\n%s" % (population, out))


def parse_row(population, line):
    # n finished frames u/s min fell stall broke [stride glide] | wheel climbs [over]
    left, right = line[len(population):].split("|")
    race, wheel = left.split(), right.split()
    return {
        "n": int(race[0]), "finished": int(race[1]), "speed": float(race[3]),
        "fell": int(race[5]), "stall": int(race[6]), "broke": int(race[7]),
        "glide": int(race[9]) if len(race) > 9 else 0, "wheel": float(wheel[0]),
        "wheel_fell": int(wheel[2]) if len(wheel) > 2 else 0,
        "lit": int(wheel[3].split("/")[0]) if len(wheel) > 3 else 10,
        "walk": int(wheel[4].split("/")[0]) / int(wheel[4].split("/")[1]) if len(wheel) > 4 else 1.0,
        "spin": float(wheel[5]) if len(wheel) > 5 else 70.0,
        "height": float(wheel[6]) if len(wheel) > 6 else 0.0,
    }


def measure(args, content, overrides):
    work = tempfile.mkdtemp(prefix="gait_search_")
    try:
        folder = os.path.join(work, "game")
        shutil.copytree(args.program, folder, ignore=shutil.ignore_patterns("save", "*.wav", "*.ogg"))
        write_program(content, overrides, folder)
        jobs = [(seed, p) for seed in args.seeds for p in args.populations]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            rows = list(pool.map(lambda job: (job, run_gait(args, folder, job[0], job[1])), jobs))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    by_population = {}
    for (seed, population), row in rows:
        by_population.setdefault(population, []).append(row)
    return by_population


def score(by_population, racer_goal=RACER_GOAL, racer_height=None):
    total = 0.0
    mean_speed = {}
    for population, rows in by_population.items():
        goal = racer_goal if population == RACERS else ISLAND_GOAL
        if population == RACERS and racer_height:
            height = sum(r["height"] for r in rows) / len(rows)
            total -= 8.0 * max(0.0, height - racer_height)
        speed = sum(r["speed"] for r in rows) / len(rows)
        mean_speed[population] = speed
        wheel = sorted(r["wheel"] for r in rows)[len(rows) // 2]
        n = sum(r["n"] for r in rows)
        bad = sum(r["fell"] + r["stall"] + 3 * r["broke"] + r["glide"] for r in rows)
        total += min(speed, goal) / goal + min(wheel, WHEEL_GOAL) / WHEEL_GOAL
        total -= 4.0 * bad / n
        total -= 2.0 * sum(r["wheel_fell"] for r in rows) / max(1, n // 2)
        # horses must walk in the places too, not only on the race track
        total -= 4.0 * max(0.0, 0.9 - sum(r["walk"] for r in rows) / len(rows))
        # two runners must light the plant within a minute nearly every time
        total += min(sum(r["lit"] for r in rows) / (10.0 * len(rows)), 0.8) / 0.8
        total += min(sum(r["spin"] for r in rows) / len(rows), 70.0) / 70.0
    if RACERS in mean_speed:
        island = [s for p, s in mean_speed.items() if p != RACERS]
        if island:
            lead = mean_speed[RACERS] / max(island)
            total -= max(0.0, RACER_LEAD - lead) * 4
    return total


def report(overrides, by_population, value):
    print("score %.3f  %s" % (value, " ".join(repr(o) for o in overrides)))
    for population, rows in by_population.items():
        print("  %-12s" % population + "  ".join(
            "u/s %.2f fell %d stall %d glide %d wheel %.1f over %d lit %d walk %.2f spin %.0f height %.2f" %
            (r["speed"], r["fell"], r["stall"], r["glide"], r["wheel"], r["wheel_fell"], r["lit"], r["walk"],
             r["spin"], r["height"]) for r in rows))
    sys.stdout.flush()


def with_allele(overrides, entry, allele):
    population, rest = entry.split(":", 1)
    prefix = "%s:%s=" % (population, rest.split("=", 1)[0])
    return [o for o in overrides if not o.startswith(prefix)] + [prefix + "%s:1" % allele]


def evolve(args, content, best, best_rows, best_value):
    rng = random.Random(args.random_seed)
    for _ in range(args.tries):
        trial = list(best)
        for entry in rng.sample(args.space, rng.randint(1, min(3, len(args.space)))):
            trial = with_allele(trial, entry, rng.choice(entry.split("=", 1)[1].split("|")))
        if sorted(trial) == sorted(best):
            continue
        rows = measure(args, content, trial)
        value = score(rows, args.racer_goal, args.racer_height)
        if value > best_value + 0.01:
            best, best_rows, best_value = trial, rows, value
            print("better:")
            report(best, best_rows, best_value)
    print("best:")
    report(best, best_rows, best_value)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("mode", choices=["eval", "climb", "evolve", "write"])
    parser.add_argument("--tries", type=int, default=200)
    parser.add_argument("--random-seed", type=int, default=1)
    parser.add_argument("overrides", nargs="*")
    parser.add_argument("--gait-run", default=os.path.join("build", "gait_run"))
    parser.add_argument("--program", default=os.path.join("build", "game"))
    parser.add_argument("--runners", type=int, default=30)
    parser.add_argument("--seeds", default="1")
    parser.add_argument("--populations", default="fest horse,horse,wild horse,pony")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--space", nargs="*", default=[])
    parser.add_argument("--racer-goal", type=float, default=RACER_GOAL)
    parser.add_argument("--racer-height", type=float, default=None)
    args = parser.parse_intermixed_args()
    args.seeds = [int(s) for s in args.seeds.split(",")]
    args.populations = [p.strip() for p in args.populations.split(",") if p.strip()]
    content = load_content()
    if args.mode == "write":
        write_program(content, args.overrides, args.program)
        return

    best = list(args.overrides)
    best_rows = measure(args, content, best)
    best_value = score(best_rows, args.racer_goal, args.racer_height)
    report(best, best_rows, best_value)
    if args.mode == "eval":
        return
    if args.mode == "evolve":
        evolve(args, content, best, best_rows, best_value)
        return
    improved = True
    while improved:
        improved = False
        for entry in args.space:
            population, rest = entry.split(":", 1)
            locus, alternatives = rest.split("=", 1)
            prefix = "%s:%s=" % (population, locus)
            for allele in alternatives.split("|"):
                trial = [o for o in best if not o.startswith(prefix)] + [prefix + "%s:1" % allele]
                if trial == best:
                    continue
                rows = measure(args, content, trial)
                value = score(rows, args.racer_goal, args.racer_height)
                report(trial, rows, value)
                if value > best_value + 0.01:
                    best, best_rows, best_value = trial, rows, value
                    improved = True
    print("best:")
    report(best, best_rows, best_value)


if __name__ == "__main__":
    main()
