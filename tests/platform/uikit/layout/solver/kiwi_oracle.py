"""Solves constraint systems with Debian's kiwisolver, the independent oracle
of the solver tests.

Reads systems from standard input:
    case <variable count>
    c <le|eq|ge> <required|strong|medium|weak> <constant> [<coefficient> <variable>]...
    end
and prints one line per system: "unique <value>..." when the optimum is
unique, "ambiguous" when some variable can move without changing the
objective, or "unsatisfiable".

Kiwi's strengths are numeric, a thousand apart; the generated systems are
small enough that no sum of weaker errors reaches a thousand times a stronger
one, so kiwi orders errors the way lexicographic levels do. (Wider gaps make
kiwi abort on rounding noise in its objective.)
"""
import sys

import kiwisolver as kiwi

STRENGTHS = {
    "required": kiwi.strength.required,
    "strong": kiwi.strength.strong,
    "medium": kiwi.strength.medium,
    "weak": kiwi.strength.weak,
}
PROBE = 1e-3  # far below weak: moves a variable only along a flat optimum


def build(line, variables):
    fields = line.split()
    op, strength, constant = fields[1], STRENGTHS[fields[2]], float(fields[3])
    expression = constant
    for index in range(4, len(fields), 2):
        expression = expression + float(fields[index]) * variables[int(fields[index + 1])]
    if op == "le":
        constraint = expression <= 0
    elif op == "ge":
        constraint = expression >= 0
    else:
        constraint = expression == 0
    return constraint | strength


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


def solve(count, lines):
    solver = kiwi.Solver()
    variables = [kiwi.Variable("v%d" % index) for index in range(count)]
    try:
        for line in lines:
            solver.addConstraint(build(line, variables))
    except kiwi.UnsatisfiableConstraint:
        return "unsatisfiable"
    solver.updateVariables()
    values = [variable.value() for variable in variables]
    if any(moves(solver, variable, value) for variable, value in zip(variables, values)):
        return "ambiguous"
    return "unique " + " ".join(repr(value) for value in values)


def main():
    count, lines = 0, []
    for raw in sys.stdin:
        line = raw.strip()
        if line.startswith("case"):
            count, lines = int(line.split()[1]), []
        elif line.startswith("c "):
            lines.append(line)
        elif line == "end":
            print(solve(count, lines))
    sys.stdout.flush()


main()
