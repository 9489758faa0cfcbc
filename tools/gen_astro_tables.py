#!/usr/bin/python3
"""Writes the truncated VSOP87D Earth and ELP 2000-82B lunar longitude tables.

Usage: gen_astro_tables.py DATA_DIR [OUT_DIR]

DATA_DIR holds the authors' data files: vsop87/VSOP87D.ear and
elp2000-82b/ELP1 .. ELP36. OUT_DIR (default src/lunar beside this script)
receives vsop87d_earth.inc, vsop87d_earth_full.inc (every term, for the tests
only) and elp82b.inc. The full series are first checked against the authors'
check values (vsop87.chk; table H of the ELP notice); each table states its
truncation and the largest difference from the full series over 1800-2200,
measured here.
"""

import math
import os
import sys

ARCSEC = math.pi / 648000.0
DEG = math.pi / 180.0

# Sun (VSOP87D, T in Julian millennia): keep A * |T|^k >= threshold for
# |T| <= 0.25 (the years 1750-2250): L to 0.1" in sum (a solar term to 2 s),
# R, which only the aberration (20.5"/R) needs, to 3e-5 au. The coarse prefix
# serves the first iterations of the solvers.
VSOP_SPAN = 0.25
VSOP_FULL = {'L': 3.0e-8, 'R': 1.0e-5}
VSOP_COARSE = {'L': 4.0e-6, 'R': 1.0e-5}

# Moon (ELP 2000-82B longitude, t in Julian centuries): keep A * |t|^k >=
# threshold (arcseconds) for |t| <= 2.5: the longitude to 1" (a new moon to
# 2 s).
ELP_SPAN = 2.5
ELP_FULL = 0.05
ELP_COARSE = 3.0


def dms(d, m, s):
    return (d + m / 60.0 + s / 3600.0) * DEG


# --- VSOP87D -----------------------------------------------------------------

def read_vsop(path):
    """{(variable 'L'/'B'/'R', power): [(A, B, C)]} from fixed columns."""
    series = {}
    key = None
    with open(path) as f:
        for line in f:
            if line.startswith(' VSOP87'):
                var = 'LBR'[int(line[41]) - 1]
                key = (var, int(line[59]))
                series[key] = []
                continue
            if not line.strip():
                continue
            a = float(line[79:97])
            b = float(line[97:111])
            c = float(line[111:131])
            series[key].append((a, b, c))
    return series


def vsop_eval(series, var, tau, counts=None):
    total = 0.0
    for power in range(6):
        terms = series.get((var, power), [])
        if counts is not None:
            terms = terms[:counts[power]]
        s = sum(a * math.cos(b + c * tau) for a, b, c in terms)
        total += s * tau ** power
    return total


def vsop_sorted(series):
    """The terms of each series, largest first."""
    return {k: sorted(v, key=lambda t: -abs(t[0])) for k, v in series.items()}


def vsop_count(terms, power, threshold):
    return sum(1 for a, _, _ in terms if abs(a) * VSOP_SPAN ** power >= threshold)


# --- ELP 2000-82B ------------------------------------------------------------

# delaunay_arguments arguments D, l', l, F with the fit to DE200/LE200 (notice, sect. 7),
# arcseconds and powers of t.
DELAUNAY = [
    [dms(297, 51, 0.73512) / ARCSEC, 1602961601.4603, -5.8681, 0.006595, -0.00003184],
    [dms(357, 31, 44.79306) / ARCSEC, 129596581.0474, -0.5529, 0.000147, 0.0],
    [dms(134, 57, 48.28096) / ARCSEC, 1717915923.4728, 32.3893, 0.051651, -0.00024470],
    [dms(93, 16, 19.55755) / ARCSEC, 1739527263.0983, -12.2505, -0.001021, 0.00000417],
]
W1 = [dms(218, 18, 59.95571) / ARCSEC, 1732559343.73604, -5.8883, 0.006604, -0.00003169]
PRECESSION = 5029.0966  # "/cy, p in J2000 (sect. 6)
# Mean longitudes of the planets, linear parts (table F; T from sect. 7).
PLANETS = [
    (dms(252, 15, 3.25986) / ARCSEC, 538101628.68898),
    (dms(181, 58, 47.28305) / ARCSEC, 210664136.43355),
    (dms(100, 27, 59.22059) / ARCSEC, 129597742.2758),
    (dms(355, 25, 59.78866) / ARCSEC, 68905077.59284),
    (dms(34, 21, 5.34212) / ARCSEC, 10925660.42861),
    (dms(50, 4, 38.89694) / ARCSEC, 4399609.65932),
    (dms(314, 3, 18.01841) / ARCSEC, 1542481.19393),
    (dms(304, 20, 55.19575) / ARCSEC, 786550.32074),
]
ZETA = (W1[0], W1[1] + PRECESSION)
LIN = [(d[0], d[1]) for d in DELAUNAY]  # D, l', l, F reduced to linear parts

# Corrections of the constants (sect. 7) applied to the main problem series.
AM = 0.074801329518
ALPHA = 0.002571881335
DTASM = 2.0 * ALPHA / (3.0 * AM)
DELNU = 0.55604 / W1[1]
DELE = 0.01789 * ARCSEC
DELG = -0.08066 * ARCSEC
DELNP = -0.06424 / W1[1]
DELEP = -0.12879 * ARCSEC

# Longitude files and their power of t.
ELP_PERTURBATIONS = [(4, 0), (7, 1), (10, 0), (13, 1), (16, 0), (19, 1), (22, 0),
                     (25, 1), (28, 0), (31, 0), (34, 2)]


def elp_lines(path):
    """The term lines of an ELP file: all but its header and blank lines."""
    with open(path) as f:
        next(f)
        for line in f:
            if line.strip():
                yield line


def read_elp_main(path):
    """[(i_D, i_l', i_l, i_F, corrected A)], arcseconds."""
    terms = []
    for line in elp_lines(path):
        k = [int(line[3 * i:3 * i + 3]) for i in range(4)]
        a = float(line[14:27])
        b = [float(line[27 + 12 * i:39 + 12 * i]) for i in range(6)]
        a += (b[0] + DTASM * b[4]) * (DELNP - AM * DELNU) + b[1] * DELG + b[2] * DELE \
            + b[3] * DELEP
        terms.append((k[0], k[1], k[2], k[3], a))
    return terms


def elp_linear_args(number):
    """(phase, rate) in arcseconds of each integer column of file `number`."""
    if 10 <= number <= 15:
        return PLANETS + [LIN[0], LIN[2], LIN[3]]
    if 16 <= number <= 21:
        return PLANETS[:7] + LIN
    return [ZETA] + LIN


def read_elp_perturbation(path, number):
    """[(A ", phase rad, rate rad/cy)]: the terms A sin(phase + rate t)."""
    args = elp_linear_args(number)
    n = len(args)
    terms = []
    for line in elp_lines(path):
        k = [int(line[3 * i:3 * i + 3]) for i in range(n)]
        phi = float(line[3 * n + 1:3 * n + 10]) * DEG
        a = float(line[3 * n + 11:3 * n + 20])
        phase = phi + sum(ki * arg[0] for ki, arg in zip(k, args)) * ARCSEC
        rate = sum(ki * arg[1] for ki, arg in zip(k, args)) * ARCSEC
        terms.append((a, math.fmod(phase, 2 * math.pi), rate))
    return terms


def read_elp(directory):
    main = read_elp_main(os.path.join(directory, 'ELP1'))
    poisson = {0: [], 1: [], 2: []}
    for number, power in ELP_PERTURBATIONS:
        poisson[power] += read_elp_perturbation(os.path.join(directory, 'ELP%d' % number), number)
    main.sort(key=lambda t: -abs(t[4]))
    for power in poisson:
        poisson[power].sort(key=lambda t: -abs(t[0]))
    return main, poisson


def elp_delaunay(t):
    return [sum(c * t ** i for i, c in enumerate(d)) * ARCSEC for d in DELAUNAY]


def elp_eval(main, poisson, t, counts=None):
    """Longitude of date, arcseconds, without W1 and precession (the series only)."""
    args = elp_delaunay(t)
    n_main = len(main) if counts is None else counts[0]
    total = sum(a * math.sin(i * args[0] + j * args[1] + k * args[2] + m * args[3])
                for i, j, k, m, a in main[:n_main])
    for power in (0, 1, 2):
        terms = poisson[power] if counts is None else poisson[power][:counts[power + 1]]
        total += sum(a * math.sin(p + r * t) for a, p, r in terms) * t ** power
    return total


def elp_counts(main, poisson, threshold):
    counts = [sum(1 for t in main if abs(t[4]) >= threshold)]
    for power in (0, 1, 2):
        counts.append(sum(1 for t in poisson[power] if abs(t[0]) * ELP_SPAN ** power >= threshold))
    return counts


# --- Checks against the authors' values ----------------------------------------

def check_vsop(series, path):
    """The full series at the dates of vsop87.chk ("VSOP87D  EARTH"), to 1e-10."""
    with open(path) as f:
        lines = f.read().splitlines()
    worst = 0.0
    for i, line in enumerate(lines):
        if not line.startswith(' VSOP87D  EARTH'):
            continue
        jd = float(line.split()[2][2:])
        values = lines[i + 1].split()
        tau = (jd - 2451545.0) / 365250.0
        for var, value in zip('LBR', (values[1], values[4], values[7])):
            diff = vsop_eval(series, var, tau) - float(value)
            if var == 'L':
                diff = math.remainder(diff, 2 * math.pi)
            worst = max(worst, abs(diff))
    if worst > 1e-10:
        sys.exit('VSOP87D differs from vsop87.chk by %g' % worst)


# The notice of ELP 2000-82B, table H: JD TDB and geocentric x, y, z (km) on
# the inertial mean ecliptic and equinox of J2000, all the terms.
ELP_TABLE_H = [
    (2469000.5, -361602.98536, 44996.99510, -30696.65316),
    (2449000.5, -363132.34248, 35863.65378, -33196.00409),
    (2429000.5, -371577.58161, 75271.14315, -32227.94618),
    (2409000.5, -373896.15893, 127406.79129, -30037.79225),
    (2389000.5, -346331.77361, 206365.40364, -28502.11732),
]


def check_elp(main, poisson):
    """The full longitude at the dates of table H, to 0.001"."""
    for jd, x0, y0, z0 in ELP_TABLE_H:
        t = (jd - 2451545.0) / 36525.0
        # Laskar's P, Q (notice, sect. 8): the ecliptic of date from J2000's.
        p = (1.0180391e-5 + t * (4.7020439e-7 + t * (-5.417367e-10 + t * (-2.507948e-12
                                                                         + t * 4.63486e-15)))) * t
        q = (-1.13469002e-4 + t * (1.2372674e-7 + t * (1.265417e-9 + t * (-1.371808e-12
                                                                          - t * 3.20334e-15)))) * t
        ra = 2 * math.sqrt(1 - p * p - q * q)
        x = (1 - 2 * p * p) * x0 + 2 * p * q * y0 - p * ra * z0
        y = 2 * p * q * x0 + (1 - 2 * q * q) * y0 + q * ra * z0
        w1 = sum(c * t ** i for i, c in enumerate(W1))
        diff = math.remainder((w1 + elp_eval(main, poisson, t)) * ARCSEC - math.atan2(y, x),
                              2 * math.pi)
        if abs(diff) > 0.001 * ARCSEC:
            sys.exit('ELP 2000-82B differs from table H by %.4f" at %s' % (diff / ARCSEC, jd))


# --- Output ------------------------------------------------------------------

def sample_instants(count):
    """Julian centuries from J2000 spread over 1800-2200, avoiding aliasing."""
    return [-2.0 + 4.0 * (i + 0.5) / count + 0.0137 * math.sin(i * 7.1) for i in range(count)]


def fmt(x):
    return repr(float(x))


def array(name, values):
    """A constexpr array, several values a line."""
    out = ['inline constexpr double %s[] = {' % name]
    line = '   '
    for v in values:
        item = ' %s,' % fmt(v)
        if len(line) + len(item) > 98:
            out.append(line)
            line = '   '
        line += item
    out += [line, '};']
    return out


def cos_series(prefix, terms, coarse):
    """Arrays A, B, C of A cos(B + C tau) and the cos_series that spans them.

    A term of frequency 0 is the constant A cos B of the series, kept apart:
    the periodic terms are then small enough for a short sine polynomial.
    """
    constant = sum(a * math.cos(b) for a, b, c in terms if c == 0.0)
    kept = [i for i, t in enumerate(terms) if t[2] != 0.0]
    coarse = sum(1 for i in kept if i < coarse)
    terms = [terms[i] for i in kept]
    if not terms:
        terms = [(0.0, 0.0, 0.0)]  # no periodic term: one of amplitude 0, not an empty array
    lines = array(prefix + '_a', [t[0] for t in terms])
    lines += array(prefix + '_b', [t[1] for t in terms])
    lines += array(prefix + '_c', [t[2] for t in terms])
    return lines, '{%s, %s_a, %s_b, %s_c, %d, %d}' % (fmt(constant), prefix, prefix, prefix,
                                                      len(terms), coarse)


def vsop_block(series, variables, counts, coarse):
    lines, refs = [], {}
    for var in variables:
        refs[var] = []
        for power in range(6):
            n = counts.get((var, power), 0)
            if n == 0:
                continue
            body, ref = cos_series('%s%d' % (var.lower(), power), series[(var, power)][:n],
                                   coarse.get((var, power), n))
            lines += body
            refs[var].append(ref)
        lines.append('inline constexpr cos_series %s[] = {%s};' % (var.lower(), ', '.join(refs[var])))
    return lines


def write(out, name, header, namespace, body):
    lines = header + ['', '#pragma once', '', '// clang-format off',
                      'namespace zhcal::lunar::%s {' % namespace, ''] + body
    lines += ['', '}  // namespace zhcal::lunar::%s' % namespace, '// clang-format on', '']
    with open(os.path.join(out, name), 'w') as f:
        f.write('\n'.join(lines))


def vsop_tables(series, out):
    full_counts = {k: len(v) for k, v in series.items()}
    header = ['// Generated by tools/gen_astro_tables.py from the authors\' data file VSOP87D.ear',
              '// (Bretagnon & Francou 1988): every term of the Earth\'s L, B, R, for the tests.',
              '// Term: A cos(B + C tau), tau in Julian millennia TDB from J2000.0; the series',
              '// of each variable by power of tau, 0 up. Do not edit.']
    write(out, 'vsop87d_earth_full.inc', header, 'vsop87d_full',
          vsop_block(series, 'LBR', full_counts, {}))

    counts, coarse = {}, {}
    for (var, power), terms in series.items():
        if var == 'B':
            continue
        counts[(var, power)] = vsop_count(terms, power, VSOP_FULL[var])
        coarse[(var, power)] = vsop_count(terms, power, VSOP_COARSE[var])
    taus = [t / 10.0 for t in sample_instants(400)]
    err = {}
    for var in 'LR':
        cf = [counts.get((var, p), 0) for p in range(6)]
        cc = [coarse.get((var, p), 0) for p in range(6)]
        err[var] = [max(abs(vsop_eval(series, var, tau, c) - vsop_eval(series, var, tau))
                        for tau in taus) for c in (cf, cc)]
    n_l = sum(n for (v, _), n in counts.items() if v == 'L')
    n_r = sum(n for (v, _), n in counts.items() if v == 'R')
    header = [
        '// Generated by tools/gen_astro_tables.py from the authors\' data file VSOP87D.ear',
        '// (Bretagnon & Francou 1988): the Earth\'s heliocentric L and R, ecliptic and',
        '// equinox of date. Term: A cos(B + C tau), tau in Julian millennia TDB from',
        '// J2000.0; the series of each variable by power of tau, 0 up, largest term',
        '// first. Do not edit.',
        '//',
        '// Truncation: a term of the series in tau^k is kept where A |tau|^k reaches',
        '// %g rad (L) or %g au (R) for |tau| <= %g: %d terms of L, %d of R.'
        % (VSOP_FULL['L'], VSOP_FULL['R'], VSOP_SPAN, n_l, n_r),
        '// The coarse prefix of L (for the first iterations of the solvers) keeps',
        '// A |tau|^k >= %g rad.' % VSOP_COARSE['L'],
        '// Largest difference from the full series over 1800-2200 (400 instants):',
        '//   L %.3f" (coarse prefix %.2f"), R %.1e au.'
        % (err['L'][0] / ARCSEC, err['L'][1] / ARCSEC, err['R'][0])]
    write(out, 'vsop87d_earth.inc', header, 'vsop87d', vsop_block(series, 'LR', counts, coarse))
    print('VSOP87D: L %d terms, R %d; L error %.3f" coarse %.2f"; R error %.2e au' %
          (n_l, n_r, err['L'][0] / ARCSEC, err['L'][1] / ARCSEC, err['R'][0]))


def elp_tables(main, poisson, out):
    full = elp_counts(main, poisson, ELP_FULL)
    coarse = elp_counts(main, poisson, ELP_COARSE)
    ts = sample_instants(240)
    ref = [elp_eval(main, poisson, t) for t in ts]
    err = [max(abs(elp_eval(main, poisson, t, c) - r) for t, r in zip(ts, ref))
           for c in (full, coarse)]
    header = [
        '// Generated by tools/gen_astro_tables.py from the authors\' data files ELP1 .. ELP36',
        '// (ELP 2000-82B, Chapront-Touze & Chapront 1988): the series of the Moon\'s',
        '// longitude, arcseconds, t in Julian centuries TDB from J2000.0; largest first.',
        '// Main problem (ELP1), the corrections of the constants fitted to DE200/LE200',
        '// applied to its amplitudes: A sin(i_D D + i_l\' l\' + i_l l + i_F F).',
        '// Perturbations (ELP4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 34), their arguments',
        '// reduced to linear parts as the authors prescribe: A sin(x) t^k written as',
        '// A cos(B + C t) t^k, B in radians, C in radians per century, by power of t.',
        '// Do not edit.',
        '//',
        '// Truncation: a term is kept where A |t|^k reaches %g" for |t| <= %g: %d terms'
        % (ELP_FULL, ELP_SPAN, sum(full)),
        '// (main problem %d; perturbations in t^0 %d, t^1 %d, t^2 %d). The coarse prefix'
        % tuple(full),
        '// (for the first iterations of the solvers) keeps A |t|^k >= %g".' % ELP_COARSE,
        '// Largest difference from all the longitude terms over 1800-2200 (240 instants):',
        '//   %.3f" (coarse prefix %.2f").' % (err[0], err[1]),
    ]
    kept = main[:full[0]]
    body = []
    for col, name in enumerate(['d', 'lp', 'l', 'f', 'a']):
        body += array('main_' + name, [t[col] for t in kept])
    body.append('inline constexpr main_series main_problem = {main_d, main_lp, main_l, main_f, main_a, '
                '%d, %d};' % (full[0], coarse[0]))
    refs = []
    for power in (0, 1, 2):
        # A sin(x) written as A cos(x - pi/2), the form of the Sun's series.
        terms = [(a, p - math.pi / 2, r) for a, p, r in poisson[power][:full[power + 1]]]
        if not terms:
            break
        lines, ref = cos_series('pert%d' % power, terms, coarse[power + 1])
        body += lines
        refs.append(ref)
    body.append('inline constexpr cos_series perturbations[] = {%s};' % ', '.join(refs))
    write(out, 'elp82b.inc', header, 'elp82b', body)
    print('ELP: counts %s (coarse %s); error %.3f" coarse %.2f"' % (full, coarse, err[0], err[1]))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    data = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[2] if len(sys.argv) == 3 else os.path.join(here, '..', 'src', 'lunar')
    series = vsop_sorted(read_vsop(os.path.join(data, 'vsop87', 'VSOP87D.ear')))
    check_vsop(series, os.path.join(data, 'vsop87', 'vsop87.chk'))
    vsop_tables(series, out)
    main_terms, poisson = read_elp(os.path.join(data, 'elp2000-82b'))
    check_elp(main_terms, poisson)
    elp_tables(main_terms, poisson, out)


if __name__ == '__main__':
    main()
