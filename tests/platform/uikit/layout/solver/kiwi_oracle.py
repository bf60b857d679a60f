"""Solves constraint systems with Debian's kiwisolver, the independent oracle
of the solver tests, and with an exact check (exact_oracle.py) where kiwi
fails.

Reads systems from standard input:
    case <variable count> [hard [exact]]
    c <le|eq|ge> <required|strong|medium|weak>[:<weight>] <constant> [<coefficient> <variable>]...
    end
Numbers may be fractions ("1/3"). Prints one line per system: "unique
<value>..." when the optimum is unique, "ambiguous" when some variable can
move without changing the objective, or "unsatisfiable". A "hard" system is
feasible by construction: where kiwi aborts (it does on some: each system
runs in a child process), runs out of time or refuses it, the exact check
answers instead. An "exact" system goes to the exact check alone: one whose
weaker errors may add up past a thousand times a stronger one, where kiwi's
numeric strengths no longer order errors the way levels do.

Kiwi's strengths are numeric, a thousand apart; the generated systems are
small enough that no sum of weaker errors reaches a thousand times a stronger
one, so kiwi orders errors the way lexicographic levels do. (Wider gaps make
kiwi abort on rounding noise in its objective.)
"""
import os
import select
import sys
import time
from fractions import Fraction

import kiwisolver as kiwi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exact_oracle import exact  # noqa: E402

STRENGTHS = {
    "required": kiwi.strength.required,
    "strong": kiwi.strength.strong,
    "medium": kiwi.strength.medium,
    "weak": kiwi.strength.weak,
}
PROBE = 1e-3  # far below weak: moves a variable only along a flat optimum
KIWI_SECONDS = 20


def parse(line):
    """(op, strength, weight, constant, terms) with Fraction numbers."""
    fields = line.split()
    strength, _, weight = fields[2].partition(":")
    terms = [(Fraction(fields[i]), int(fields[i + 1])) for i in range(4, len(fields), 2)]
    return fields[1], strength, float(weight or 1), Fraction(fields[3]), terms


def build(constraint, variables):
    op, strength, weight, constant, terms = constraint
    expression = float(constant)
    for coefficient, variable in terms:
        expression = expression + float(coefficient) * variables[variable]
    if op == "le":
        built = expression <= 0
    elif op == "ge":
        built = expression >= 0
    else:
        built = expression == 0
    return built | (STRENGTHS[strength] * (1 if strength == "required" else weight))


def moves(solver, variable, value):
    solver.addEditVariable(variable, PROBE)
    moved = False
    for target in (value + 1.0, value - 1.0):
        solver.suggestValue(variable, target)
        solver.updateVariables()
        moved = moved or abs(variable.value() - value) > 1e-7
    solver.removeEditVariable(variable)
    solver.updateVariables()
    return moved


def solve(count, constraints):
    solver = kiwi.Solver()
    variables = [kiwi.Variable("v%d" % index) for index in range(count)]
    try:
        for constraint in constraints:
            solver.addConstraint(build(constraint, variables))
    except kiwi.UnsatisfiableConstraint:
        return "unsatisfiable"
    solver.updateVariables()
    values = [variable.value() for variable in variables]
    if any(moves(solver, variable, value) for variable, value in zip(variables, values)):
        return "ambiguous"
    return "unique " + " ".join(repr(value) for value in values)


def in_child(count, constraints):
    """Kiwi's answer, or "failed" when it aborted, raised or ran too long."""
    reading, writing = os.pipe()
    child = os.fork()
    if child == 0:
        os.close(reading)
        try:
            answer = solve(count, constraints)
        except Exception:  # kiwi's internal errors: the exact check answers
            answer = "failed"
        os.write(writing, answer.encode())
        os._exit(0)
    os.close(writing)
    chunks = []
    deadline = time.monotonic() + KIWI_SECONDS
    while True:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([reading], [], [], left)[0]:
            os.kill(child, 9)
            break
        chunk = os.read(reading, 1 << 16)
        if not chunk:
            break
        chunks.append(chunk)
    os.close(reading)
    _, status = os.waitpid(child, 0)
    answer = b"".join(chunks).decode()
    return answer if status == 0 and answer else "failed"


def main():
    count, hard, only_exact, constraints = 0, False, False, []
    for raw in sys.stdin:
        line = raw.strip()
        if line.startswith("case"):
            fields = line.split()
            count, hard, only_exact, constraints = int(fields[1]), "hard" in fields, "exact" in fields, []
        elif line.startswith("c "):
            constraints.append(parse(line))
        elif line == "end":
            answer = "failed" if only_exact else in_child(count, constraints)
            if answer == "failed" or (hard and answer == "unsatisfiable"):
                answer = exact(count, constraints)
            print(answer)
            sys.stdout.flush()


main()
