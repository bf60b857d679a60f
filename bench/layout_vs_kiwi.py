"""The kiwisolver half of bench_layout_vs_kiwi: times building and re-solving
the systems the benchmark program hands over on standard input, with
Debian's kiwisolver (run with /usr/bin/python3).

Input, per system:
    system <name> <variable count> <edited constraint index>
    c <le|eq|ge> <strength> <constant> [<coefficient> <variable>]...
    edits <constant>...
    end
Output, per system: "kiwi <name> <build seconds> <re-solve seconds>", each the
median of several runs. Building covers making the variables and constraints,
adding them and reading every value; re-solving covers the whole edit list,
each edit followed by reading every value. Kiwi cannot change a constraint's
constant, so the edited constraint gets a parameter variable that is edited.
"""
import statistics
import sys
import time

import kiwisolver as kiwi

# Kiwi's strengths are numeric: each level of ours gets a number that keeps
# the order of levels and, for the systems generated, their outcome.
STRENGTHS = {
    "required": kiwi.strength.required,
    "999": kiwi.strength.create(999, 0, 0),
    "750": kiwi.strength.strong,
    "500": kiwi.strength.medium,
    "499": kiwi.strength.create(0, 0.999, 0),
    "498": kiwi.strength.create(0, 0.998, 0),
    "250": kiwi.strength.weak,
    "1": kiwi.strength.create(0, 0, 0.001),
}


def parse_constraint(line):
    fields = line.split()
    terms = [(float(fields[i]), int(fields[i + 1])) for i in range(4, len(fields), 2)]
    return fields[1], STRENGTHS[fields[2]], float(fields[3]), terms


def build(system):
    solver = kiwi.Solver()
    variables = [kiwi.Variable() for _ in range(system["count"])]
    parameter = kiwi.Variable()
    for index, (op, strength, constant, terms) in enumerate(system["constraints"]):
        expression = parameter if index == system["edited"] else constant
        for coefficient, variable in terms:
            expression = expression + coefficient * variables[variable]
        if op == "le":
            constraint = expression <= 0
        elif op == "ge":
            constraint = expression >= 0
        else:
            constraint = expression == 0
        solver.addConstraint(constraint | strength)
    solver.addEditVariable(parameter, kiwi.strength.strong)
    solver.suggestValue(parameter, system["constraints"][system["edited"]][2])
    solver.updateVariables()
    values = [variable.value() for variable in variables]
    return solver, variables, parameter, values


def resolve(solver, variables, parameter, edits):
    for constant in edits:
        solver.suggestValue(parameter, constant)
        solver.updateVariables()
        values = [variable.value() for variable in variables]
    return values


def median_time(action, minimum_runs=5, minimum_seconds=0.5):
    times = []
    started = time.perf_counter()
    while len(times) < minimum_runs or time.perf_counter() - started < minimum_seconds:
        begin = time.perf_counter()
        action()
        times.append(time.perf_counter() - begin)
    return statistics.median(times)


def measure(system):
    build_time = median_time(lambda: build(system))
    solver, variables, parameter, _ = build(system)
    resolve_time = median_time(lambda: resolve(solver, variables, parameter, system["edits"]))
    print("kiwi %s %.9f %.9f" % (system["name"], build_time, resolve_time), flush=True)


def main():
    system = None
    for raw in sys.stdin:
        line = raw.strip()
        if line.startswith("system"):
            _, name, count, edited = line.split()
            system = {"name": name, "count": int(count), "edited": int(edited), "constraints": [], "edits": []}
        elif line.startswith("c "):
            system["constraints"].append(parse_constraint(line))
        elif line.startswith("edits"):
            system["edits"] = [float(value) for value in line.split()[1:]]
        elif line == "end":
            measure(system)


main()
