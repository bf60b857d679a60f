"""The exact check of kiwi_oracle.py: the lexicographic optimum of a system
solved in rational arithmetic by GLPK (glpsol --exact, Debian's glpk-utils),
for the systems kiwi cannot solve.

A system is a variable count and constraints (op, strength, weight,
constant, terms) with Fraction numbers; op is "le", "eq" or "ge" for
"constant + sum(terms) op 0", strength "required" or an optional level name.
The levels become one objective with weights 10^30 apart, exact in rational
arithmetic. The optimum is solved twice with a tiny tie-break in opposite
directions: the same vertex both times means the optimum is unique.
"""
import math
import os
import subprocess
import tempfile

LEVELS = ["strong", "medium", "weak"]
GAP = 10 ** 30


def integral_row(terms, constant):
    """Merges a row's terms and scales it to integers: (terms, constant, scale)."""
    merged = {}
    for coefficient, variable in terms:
        merged[variable] = merged.get(variable, 0) + coefficient
    terms = [(c, v) for v, c in sorted(merged.items()) if c != 0]
    scale = 1
    for denominator in [c.denominator for c, _ in terms] + [constant.denominator]:
        scale = scale * denominator // math.gcd(scale, denominator)
    return [(int(c * scale), v) for c, v in terms], int(constant * scale), scale


def model(count, constraints, direction):
    """The system as a CPLEX LP text. Each optional constraint gets errors
    p (above) and m (below) in the constraint's own units."""
    objective = ["%+.17g x%d" % (direction * 1e-9 * (1 + (7 * v) % 13), v) for v in range(count)]
    present = [level for level in LEVELS if any(c[1] == level for c in constraints)]
    rows = []
    for index, (op, strength, weight, constant, terms) in enumerate(constraints):
        coefficients, scaled, scale = integral_row(terms, constant)
        expression = " ".join("%+d x%d" % (c, v) for c, v in coefficients) or "0 x0"
        if strength == "required":
            rows.append(" r%d: %s %s %d" % (index, expression, {"le": "<=", "ge": ">=", "eq": "="}[op], -scaled))
            continue
        factor = weight * GAP ** (len(present) - present.index(strength))
        if op in ("le", "eq"):
            expression += " - %d p%d" % (scale, index)
            objective.append("+%.17g p%d" % (factor, index))
        if op in ("ge", "eq"):
            expression += " + %d m%d" % (scale, index)
            objective.append("+%.17g m%d" % (factor, index))
        rows.append(" r%d: %s %s %d" % (index, expression, {"le": "<=", "ge": ">=", "eq": "="}[op], -scaled))
    bounds = [" x%d free" % v for v in range(count)]
    return "\n".join(["Minimize", " obj: " + " ".join(objective), "Subject To"] + rows + ["Bounds"] + bounds
                     + ["End", ""])


def vertex(count, constraints, direction):
    """An optimal vertex, or "unsatisfiable", "ambiguous" (unbounded) or "failed"."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "model.lp")
        out = os.path.join(folder, "solution.txt")
        with open(path, "w") as file:
            file.write(model(count, constraints, direction))
        try:
            result = subprocess.run(["glpsol", "--lp", path, "--exact", "--write", out],
                                    capture_output=True, text=True, timeout=300)
        except (OSError, subprocess.TimeoutExpired):
            return "failed"
        if "NO PRIMAL FEASIBLE" in result.stdout or "NO FEASIBLE" in result.stdout:
            return "unsatisfiable"
        if "UNBOUNDED" in result.stdout:
            return "ambiguous"
        if "OPTIMAL SOLUTION FOUND" not in result.stdout:
            return "failed"
        with open(out) as file:
            columns = [line.split() for line in file if line.startswith("j ")]
    # The x variables come first in the objective, so they are the first columns.
    return [float(column[3]) for column in columns[:count]]


def exact(count, constraints):
    """"unique <value>...", "ambiguous", "unsatisfiable" or "failed"."""
    first = vertex(count, constraints, 1)
    if isinstance(first, str):
        return first
    second = vertex(count, constraints, -1)
    if isinstance(second, str):
        return second
    if any(abs(a - b) > 1e-9 * max(1.0, abs(a)) for a, b in zip(first, second)):
        return "ambiguous"
    return "unique " + " ".join(repr(value) for value in first)
