#!/usr/bin/env python3
"""Writes the shipped lesson files (data/LesnMdr/*.mdr) from swara notations.

    tests/support/lessongen.py REFERENCE_FOLDER data/LesnMdr

REFERENCE_FOLDER holds one NAME.txt per lesson in the teaching notation: S R G M P D N, X' upper
octave, .X lower octave, "," one more cell of the previous swara, "|" end of an anga, "||" end of
an avartanam, "~" a sahityam line, "(section)" a section sung again. Every cell becomes one plain
Melodra note at the file's tempo, so the file's nadai is the number of cells in one aksharam.
The same input always gives the same bytes.
"""

import os
import re
import sys

SPELL = {"S": "sa", "R": "ri", "G": "ga", "M": "ma", "P": "pa", "D": "da", "N": "ni"}
SWARA_NUMBER = {"S": 0, "R": 1, "G": 2, "M": 3, "P": 4, "D": 5, "N": 6}
LETTERS = "SRGMPDN"
MAX_PHRASE_TICKS = 13913
MAX_PHRASE_ENTRIES = 20

# Tala index, jathi and pattern digits as the thaalam dialog builds them.
TALA_DIGITS = ["1211", "121", "21", "132", "122", "1122", "1", "30340", "4403030", "32"]


def beat_pattern(tala, jathi):
    out = []
    for digit in TALA_DIGITS[tala]:
        out += {"1": [1] + [2] * (jathi - 1), "2": [1, 2], "3": [1], "4": [2], "0": [3]}[digit]
    return out


def melam_code(n):
    q = (n - 1) // 6
    chakra = q + 1 if q < 6 else q - 5
    pairs = ["10", "11", "12", "21", "22", "32"]
    return "0" + pairs[chakra - 1] + ("1" if q < 6 else "2") + "0" + pairs[(n - 1) % 6]


ASCII = str.maketrans({"ā": "aa", "ē": "ee", "ī": "ii", "ō": "oo", "ū": "uu", "Ā": "Aa",
                       "Ē": "Ee"})


class Note:
    """A swara; other_variant is set where the notation names the variant its melam does not
    give (written with "*")."""

    def __init__(self, letter, octave, other_variant=False):
        self.letter, self.octave, self.other_variant = letter, octave, other_variant

    def index(self):
        return 7 * self.octave + SWARA_NUMBER[self.letter]

    def spelling(self):
        if self.octave > 2:
            raise ValueError("above the upper octave: " + self.letter)
        s = SPELL[self.letter]
        if self.octave == 2:
            s = s[0].upper() + s[1]
        elif self.octave == 0:
            s = s[0] + s[1].upper()
        return s + ("*" if self.other_variant else "")


REST = object()  # a cell of silence


def parse_cell(token):
    """A swara token; a variant digit after the letter (D2) marks the variant the melam does
    not give."""
    m = re.fullmatch(r"(\.?)([SRGMPDN])([123]?)('*)", token)
    if not m:
        raise ValueError("not a swara: " + token)
    return Note(m.group(2), 1 - len(m.group(1)) + len(m.group(4)), bool(m.group(3)))


def parse_reference(path):
    """Sections in order: (name, lines); a line is (cells, bars, lyrics) where bars[k] is the
    bar after cell k ('' none, '|' anga, '||' avartanam). Repeats are ('repeat', name)."""
    text = open(path, encoding="utf-8").read().splitlines()
    start = next(i for i, l in enumerate(text) if l.lstrip().startswith("~  = sahityam")) + 1
    end = next(i for i, l in enumerate(text) if l.startswith("Sources"))
    sections, current = [], None
    for raw in text[start:end]:
        line = raw.split("<-")[0].rstrip()
        if not line.strip():
            continue
        if line.startswith("[") or line.startswith("#"):
            current = (line.strip("[]# ").split("  ")[0], [])
            sections.append(current)
        elif line.startswith("("):
            sections.append(("repeat", line.strip("() ")))
        elif line.startswith("~"):
            current[1][-1][2].extend(t for t in line[1:].split() if t not in ("|", "||"))
        else:
            if current is None:
                current = ("", [])
                sections.append(current)
            cells, bars = [], []
            for tok in line.split():
                if tok in ("|", "||"):
                    bars[-1] = tok
                else:
                    cells.append(None if tok == "," else parse_cell(tok))
                    bars.append("")
            current[1].append((cells, bars, []))
    return sections


def expand(sections):
    """The sections in the order they are sung."""
    named = {}
    out = []
    for name, body in sections:
        if name == "repeat":
            key = next(k for k in named if k.startswith(body))
            out.append((key + " (again)", named[key]))
        else:
            named[name] = body
            out.append((name, body))
    return out


class Gamakam:
    """Ornaments that suit a raga, written so that every cell keeps its length.

    kampitam: swara letters that shake to the next higher swara of the raga and back when the
    melody comes down onto them; jaaru: swara letters reached by a slow glide when the melody
    climbs onto them; scale: the raga's swaras from low to high (letters)."""

    def __init__(self, scale, kampitam, jaaru):
        self.scale, self.kampitam, self.jaaru = scale, kampitam, jaaru

    def upper(self, note):
        i = self.scale.index(note.letter)
        if i + 1 < len(self.scale):
            return Note(self.scale[i + 1], note.octave)
        if note.octave < 2:
            return Note(self.scale[0], note.octave + 1)
        return None


def render_lines(lines, gamakam):
    """Source lines as Melodra lines. A bar becomes "|" (a phrase and block end); where a swara
    is held over a bar, the cut moves to just before that swara, so that it stays one phrase
    with its hold. A run of REST cells is a silence: a phrase of its own, cut off with "-"
    where no bar comes before it. Items of lines: a header text, or (cells, bars, lyrics)."""
    flat = []  # [cell, bar after, lyric, line number]
    for n, item in enumerate(lines):
        if isinstance(item, str):
            continue
        cells, bars, lyrics = item
        for k, cell in enumerate(cells):
            flat.append([cell, bars[k] or ("||" if k == len(cells) - 1 else ""),
                         lyrics[k] if k < len(lyrics) else "", n])
    cut_before = [""] * (len(flat) + 1)
    for k, (cell, bar, _, _) in enumerate(flat):
        if cell is REST and k > 0 and flat[k - 1][0] is not REST and not flat[k - 1][1]:
            cut_before[k] = "-"
        if not bar:
            continue
        j = k
        while j >= 0 and flat[j][0] is None:
            j -= 1
        if k + 1 >= len(flat) or flat[k + 1][0] is not None or flat[j][0] is REST:
            cut_before[k + 1] = "|"
        elif j > 0:
            cut_before[j] = "|"
    tokens = {}  # line number -> [(token, lyric)]
    prev, first = None, True
    for k, (cell, _, lyric, n) in enumerate(flat):
        line = tokens.setdefault(n, [])
        if cut_before[k] and k > 0:
            emit_to = line if line else tokens[flat[k - 1][3]]
            emit_to.append((cut_before[k], ""))
            first = True
        if cell is REST:
            line.append((",", ""))
            prev, first = None, True
            continue
        if cell is None:
            line.append((",", lyric))
            continue
        word = cell.spelling()
        if gamakam and prev is not None:
            if cell.letter in gamakam.kampitam and prev.index() > cell.index():
                up = gamakam.upper(cell)
                if up is not None:
                    word = "((%s %s)%s)" % (cell.spelling(), up.spelling(), cell.spelling())
            elif cell.letter in gamakam.jaaru and prev.index() < cell.index():
                if first:
                    word = "/" + word
                else:
                    target = line if line else tokens[flat[k - 1][3]]
                    t, l = target[-1]
                    target[-1] = (t + "/", l)
        prev, first = cell, False
        line.append((word, lyric))
    if flat:
        tokens[flat[-1][3]].append(("|", ""))
    out = []
    for n, item in enumerate(lines):
        if isinstance(item, str):
            out.append(item)
            continue
        swaras, words = [], []
        for t, l in tokens.get(n, []):
            l = "" if l == "-" or t in ("|", "-") else l.translate(ASCII)
            width = max(len(t), len(l)) + 1
            swaras.append(t.ljust(width))
            words.append(l.ljust(width))
        out.append(" " + "".join(swaras).rstrip())
        lyric = "".join(words).rstrip()
        if lyric.strip():
            out.append("[" + lyric + "]")
    return out


def check_phrases(text, tempo, where):
    """The compiler's limits: at most 20 note entries and under 13914 ticks per phrase."""
    body = re.sub(r"\[[^\]]*\]", "", text)
    body = re.sub(r"\{[^}]*\}", "", body)
    for phrase in re.split(r"[|\-]", body):
        entries = len(re.findall(r"[sSrRgGmMpPdDnN][aAiIeE]", phrase))
        if phrase.strip().startswith(("/", "\\")):
            entries += 1
        units, v = 0.0, 1.0
        for ch in phrase:
            if ch == "(":
                v /= 2
            elif ch == ")":
                v = min(v * 2, 1.0)
            elif ch in ",aAiIeE":
                units += v
        if entries > MAX_PHRASE_ENTRIES or units * 16 * tempo > MAX_PHRASE_TICKS:
            raise ValueError("%s: phrase too long: %s" % (where, phrase.strip()))


def trim_long_avartanams(sections, cells_per_avartanam):
    """A line one cell longer than an avartanam and without bars loses its last cell and gets
    the bars of the Aadhi thaalam's angas."""
    for name, body in sections:
        if name == "repeat":
            continue
        for cells, bars, _ in body:
            if len(cells) == cells_per_avartanam + 1 and not any(bars):
                del cells[-1]
                del bars[-1]
                bars[15], bars[23], bars[31] = "|", "|", "||"


def header(melam, tempo, nadai, tala, jathi):
    pattern = "".join(str(b) for b in beat_pattern(tala, jathi))
    return '999999 0 %s %03d %02d %02d %02d "%s" ' % (melam_code(melam), tempo, nadai, jathi,
                                                        tala, pattern)


def render_sections(sections, gamakam, lyrics=True):
    lines = []
    for name, body in sections:
        if name:
            lines.append("[" + name + "]")
        for cells, bars, words in body:
            lines.append((cells, bars, words if lyrics else []))
    return render_lines(lines, gamakam)


def write_lesson(folder, lesson, ref_folder):
    ref = parse_reference(os.path.join(ref_folder, lesson["ref"] + ".txt"))
    if lesson.get("trim"):
        trim_long_avartanams(ref, 32)
    sung = expand(ref)
    if "keep" in lesson:
        sung = [s for s in sung if s[0] in lesson["keep"]]
    gamakam = lesson.get("gamakam")
    lines = ["[" + lesson["comment"] + "]"]
    arrangement = lesson.get("arrangement", "as written")
    if arrangement == "as written":
        lines += render_sections(sung, gamakam)
    else:
        purvangam = [s for s in sung if s[0].split()[0] in ("pallavi", "anupallavi", "muktayi")]
        rest = [s for s in sung if s not in purvangam]
        lines += render_sections(purvangam, gamakam)
        if arrangement == "second speed":
            lines.append("[pallavi, anupallavi and muktayi swaram again in second speed]")
            lines.append("(")
            lines += render_sections(purvangam, gamakam, lyrics=False)
            lines.append(")")
        else:
            slow = lesson["tempo"] * 2 // 3
            lines.append("[pallavi, anupallavi and muktayi swaram again in thisram, three "
                         "swaras where first speed has two]")
            lines.append("{t%d}" % slow)
            lines += render_sections(purvangam, gamakam, lyrics=False)
            lines.append("{t%d}" % lesson["tempo"])
        lines += render_sections(rest, gamakam)
    text = "\r\n".join(lines)
    check_phrases(text, lesson["tempo"], lesson["file"])
    data = header(lesson["melam"], lesson["tempo"], lesson["nadai"], lesson["tala"],
                  lesson["jathi"]) + text + "\r\n"
    with open(os.path.join(folder, lesson["file"]), "wb") as f:
        f.write(data.encode("latin-1"))


def write_scale(folder, lesson):
    """A lesson whose notes we do not have: the raga's scale in whole cycles of its tala."""
    lines = ["[" + lesson["comment"] + "]", "[aarohanam]", " " + lesson["up"], "[avarohanam]",
             " " + lesson["down"]]
    text = "\r\n".join(lines)
    data = header(lesson["melam"], lesson["tempo"], lesson["nadai"], lesson["tala"],
                  lesson["jathi"]) + text + "\r\n"
    with open(os.path.join(folder, lesson["file"]), "wb") as f:
        f.write(data.encode("latin-1"))


ADI, DHRUVA, MATYA, ROOPAKA, JAMPA, THRIPUTA, ATA, EKA = 4, 0, 1, 2, 3, 4, 5, 6
CHECK = " A musician should check it."

# Ornaments per raga (see Gamakam).
G15 = Gamakam("SRGMPDN", "GN", "GN")
G22 = Gamakam("SRGMPDN", "RGDN", "GN")
G29 = Gamakam("SRGMPDN", "GDN", "N")
G65 = Gamakam("SRGMPDN", "GMN", "GN")
G_MALAHARI = Gamakam("SRGMPD", "GD", "M")
G_MOHANAM = Gamakam("SRGPD", "GD", "G")
G_SAAVERI = Gamakam("SRMPD", "RD", "M")
G_ANANDA = Gamakam("SRGMPDN", "GN", "G")
G_ARABHI = Gamakam("SRGMPDN", "GN", "M")
G_KAMBHOJI = Gamakam("SRGMPDN", "GN", "G")

EXERCISE = dict(melam=15, tempo=60, nadai=1, tala=ADI, jathi=4)


def lessons():
    out = []

    def add(file, ref, comment, **kw):
        d = dict(EXERCISE)
        d.update(kw)
        d.update(file=file, ref=ref, comment=comment)
        out.append(d)

    add("sarali.mdr", "sarali", "Sarali varisai 1 to 14, Maayaamaalavagowla, Aadhi thaalam, first "
        "speed: one swara to an aksharam. Sing it again at double and four times the speed. Four "
        "teaching sources agree note for note.")
    for melam, name, g in ((15, "Maayaamaalavagowla", G15), (22, "Kharaharapriya", G22),
                           (29, "Sankaraabharanam", G29), (65, "Kalyaani", G65)):
        add("saral%d.mdr" % melam, "sarali",
            "Sarali varisai 1 to 14 with gamakam in %s, Aadhi thaalam. The notes are the "
            "traditional saralis; the gamakams are ours, written for this raga.%s" % (name, CHECK),
            melam=melam, gamakam=g)
    add("janta.mdr", "janta", "Janta varisai 1 to 3, Maayaamaalavagowla, Aadhi thaalam, two "
        "swaras to an aksharam. Three sources agree note for note (two for 3).", tempo=35, nadai=2)
    add("janta2.mdr", "janta2", "Janta varisai 4 and 5, Maayaamaalavagowla, Aadhi thaalam, two "
        "swaras to an aksharam. Only the first line of 4 is confirmed by two sources." + CHECK,
        tempo=35,
        nadai=2)
    add("hechu.mdr", "hechu", "Hechu sthaayi (mel sthaayi) varisai 1 to 7, Maayaamaalavagowla, "
        "Aadhi thaalam. 1 to 5: three sources agree; 6 and 7 come from one source only, and 7 ends "
        "on middle ni where that source writes upper ni (an octave slip: the line is a descent "
        "from upper ni); 8 reaches above the upper octave and is left out." + CHECK,
        keep=["Mel sthayi varisai %d" % k for k in range(1, 8)])
    add("dhattu.mdr", "dhattu", "Dhaattu varisai 1 to 6, Maayaamaalavagowla, Aadhi thaalam. "
        "5 and 6 agree in two sources; 1 to 4 come from one source only." + CHECK)
    for file, tala, jathi, name, count in (("dhruva", DHRUVA, 4, "Dhruva", 14),
                                           ("matya", MATYA, 4, "Matya", 10),
                                           ("roopaka", ROOPAKA, 4, "Roopaka", 6),
                                           ("jampa", JAMPA, 7, "Jampa (misra jaathi)", 10),
                                           ("thriputa", THRIPUTA, 3, "Thriputa (thisra jaathi)", 7),
                                           ("ata", ATA, 5, "Ata (khanda jaathi)", 14),
                                           ("eka", EKA, 4, "Eka", 4)):
        add(file + ".mdr", file, "Alankaaram in %s thaalam, %d aksharams, Maayaamaalavagowla, "
            "first speed. Three sources agree note for note." % (name, count), tala=tala,
            jathi=jathi)

    geethams = [
        ("srigan", 15, ROOPAKA, 4, "Sri Gananaatha, Malahari, Roopaka thaalam. Purandara Daasa. Three "
         "sources agree; some teachers sing the refrain as sa , ri ma ga ri.",
         G_MALAHARI, ""),
        ("kundha", 15, ROOPAKA, 4, "Kunda gowra (Mandhara kusumakara), Malahari, Roopaka "
         "thaalam. Purandara Daasa. Four sources agree.", G_MALAHARI, ""),
        ("padhum", 15, THRIPUTA, 3, "Padhumanaabha, Malahari, thisra jaathi Thriputa thaalam. "
         "Purandara Daasa. The anupallavi's second line differs between the sources.",
         G_MALAHARI, CHECK),
        ("vara", 28, ROOPAKA, 4, "Vara veena, Mohanam, Roopaka thaalam. Its second half comes "
         "from one source only.", G_MOHANAM, CHECK),
        ("aanale", 29, THRIPUTA, 3, "Aanalekara, Suddha saaveri, thisra jaathi Thriputa thaalam. "
         "Purandara Daasa. Two readings of the sakala lines exist.", G_SAAVERI, CHECK),
        ("kamlsu", 22, ADI, 4, "Kamala sulochana, Aanandhabhairavi (janya of 20, written in "
         "melam 22, whose swaras it takes), Aadhi thaalam. The sources differ in a few places; "
         "the lower ni of san-cha-li-ta, ti-la-ka dha-re and the second bim-ba follows the one "
         "that writes it, as the other's middle ni leaps a seventh and straight back.",
         G_ANANDA, CHECK),
        ("kamlja", 65, THRIPUTA, 3, "Kamala jaadhala, Kalyaani, thisra jaathi Thriputa thaalam. "
         "Purandara Daasa. It opens on upper sa and takes the da of karuna sharadhe in the lower "
         "octave, as one source and the Gurukulam notes write it; the other stays in the middle "
         "octave, which leaps a seventh and back. The sources also differ in one avartanam.",
         G65, CHECK),
        ("rere", 29, THRIPUTA, 3, "Re re Sri Raamachandra, Aarabhi, thisra jaathi Thriputa "
         "thaalam. One source only.", G_ARABHI, CHECK),
        ("mandar", 28, ADI, 4, "Mandhara dhare, Kaambhodhi, Aadhi thaalam, two swaras to an "
         "aksharam. One source only, probably not the whole geetham.", G_KAMBHOJI, CHECK),
    ]
    for ref, melam, tala, jathi, comment, g, check in geethams:
        nadai = 2 if ref == "mandar" else 1
        tempo = 35 if ref == "mandar" else 60
        add(ref + ".mdr", ref, comment + (check or ""), melam=melam, tala=tala, jathi=jathi,
            nadai=nadai, tempo=tempo)
        add(ref + "_g.mdr", ref, comment + " With gamakam: the gamakams are ours, written for "
            "this raga." + CHECK, melam=melam, tala=tala, jathi=jathi, nadai=nadai, tempo=tempo,
            gamakam=g)

    varnams = [
        ("mohavr2k", 28, "Ninnukori, Mohanam, Aadhi thaalam (two kalai). Ramanaathapuram "
         "Srinivaasa Iyengar. Two sources, which differ in three places; the octave marks come "
         "from one.", CHECK),
        ("hamsavr", 29, "Jalajaaksha, Hamsadhwani, Aadhi thaalam (two kalai). Manambuchavadi "
         "Venkatasubbayyar. Three sources agree but for a hold in the first chitta swaram; the "
         "octave marks come from one.", ""),
        ("sankarvr", 29, "Saami ninne kori, Sankaraabharanam, Aadhi thaalam (two kalai). Veena "
         "Kuppayyar. Three sources agree; the octave marks come from one, and two of them are "
         "corrected where the tune would leap a seventh and straight back (the ri before upper sa "
         "in the muktaayi swaram is upper ri, the ni between two sa in the third chitta swaram "
         "lower ni); no second notation confirms these two.", CHECK),
        ("kalyanvr", 65, "Vanajaakshi ro, Kalyaani, Aadhi thaalam (two kalai). One source only; "
         "the pallavi's sa after upper ri is upper sa, where the source's middle sa leaps a "
         "seventh and straight back.",
         CHECK),
        ("abhogivr", 22, "Evvari bodhana, Aabhogi, Aadhi thaalam (two kalai). Patnam "
         "Subramania Iyer. Two sources, which differ in three places; the octave marks come "
         "from one, and two of them are corrected where the tune would leap a seventh and "
         "straight back (the sa after upper ri in the muktaayi swaram and in the fourth chitta "
         "swaram is upper sa).", CHECK),
        ("sahanavr", 28, "Karunimpa, Sahana, Aadhi thaalam (two kalai). Tiruvottiyur Tyagayyar. "
         "One source only; the source's first muktaayi avartanam has 33 cells, its last hold is "
         "dropped here.", CHECK),
        ("thodivr", 8, "Eranapai, Thodi, Aadhi thaalam (two kalai). Patnam Subramania Iyer. One "
         "source only; the source's fourth chitta swaram has 33 cells in its first avartanam, "
         "its last swara is dropped here.", CHECK),
    ]
    for ref, melam, comment, check in varnams:
        add(ref + ".mdr", ref, comment + " Pallavi to muktaayi swaram, then again in second "
            "speed, then the charanam after every chitta swaram." + check, melam=melam,
            tempo=24, nadai=4, arrangement="second speed", trim=ref in ("sahanavr", "thodivr"))
    add("mohavr3k.mdr", "mohavr2k", "Ninnukori with thisram, Mohanam, Aadhi thaalam (two kalai). "
        "Pallavi to muktaayi swaram, then again in thisram, then the charanam after every chitta "
        "swaram. The way the thisram is laid out is ours." + CHECK, melam=28, tempo=24, nadai=4,
        arrangement="thisram")
    return out


SCALES = [
    dict(file="amari.mdr", melam=36, tempo=60, nadai=1, tala=EKA, jathi=4,
         comment="Amari, Naata, Eka thaalam: a scale exercise in Naata, not the geetham. No "
         "notation of the geetham Amari could be found, so this file holds only the raga's "
         "aarohanam and avarohanam in Eka thaalam. A musician should supply the geetham.",
         up="sa ri ga ma | pa ni Sa , |", down="Sa ni pa ma | ga ri sa , |"),
    dict(file="amari_g.mdr", melam=36, tempo=60, nadai=1, tala=EKA, jathi=4,
         comment="Amari with gamakam, Naata, Eka thaalam: a scale exercise in Naata, not the "
         "geetham. No notation of the geetham Amari could be found, so this file holds only the "
         "raga's aarohanam and avarohanam in Eka thaalam, with a slow glide into ga and a shake "
         "on ni coming down; ga stays plain in the descent, which many books sing without ga. "
         "A musician should supply the geetham.",
         up="sa ri/ ga ma | pa ni Sa , |", down="Sa ((ni Sa)ni) pa ma | ga ri sa , |"),
]


def parse_varnam(path):
    """A varnam notation laid out in avartanams: {section: (lead, lines, tail)} where lead is
    the cells sung before the section's first samam, lines its whole avartanams and tail the
    cells that run on into the next avartanam. A line is (cells, bars) as in parse_reference."""
    text = open(path, encoding="utf-8").read().splitlines()
    end = next(i for i, l in enumerate(text) if l.startswith("Sources"))
    sections, order, name = {}, [], None
    for raw in text[:end]:
        if raw.startswith("["):
            name = raw.strip("[]")
            order.append(name)
            sections[name] = ([], [], [])
            continue
        if name is None or not raw.strip():
            continue
        body = raw.split("<-")[0]
        cells, bars = [], []
        for tok in body.replace("(before samam)", "").split():
            if tok in ("|", "||"):
                bars[-1] = tok
            else:
                cells.append(None if tok == "," else parse_cell(tok))
                bars.append("")
        lead, lines, tail = sections[name]
        if raw.startswith("(before samam)"):
            lead.extend(cells)
        elif "<-" in raw:
            tail.extend(cells)
        else:
            lines.append((cells, bars))
    return order, sections


def write_varnam_in_avartanams(folder, lesson, ref_folder):
    """The varnam sung through in whole avartanams: pallavi, anupallavi and muktayi swaram,
    the same again in second speed, then the charanam after every chitta swaram. The cells a
    section runs on into the next avartanam take the place of the holds the next section starts
    with; where no such holds wait, the rest of that avartanam is silent."""
    order, sections = parse_varnam(os.path.join(ref_folder, lesson["ref"] + ".txt"))
    size = lesson["cells"]
    bars = {lesson["angas"][0] - 1: "|", lesson["angas"][1] - 1: "|", lesson["angas"][2] - 1: "|"}

    def avartanams(cells):
        out = []
        for at in range(0, len(cells), size):
            line = cells[at:at + size]
            out.append((line, [bars.get(k, "||" if k == size - 1 else "")
                               for k in range(len(line))], []))
        return out

    def run(names):
        """Sections sung one after another, ending on whole avartanams: their avartanams with
        a heading where each section starts."""
        cells, heads = [], []
        for i, name in enumerate(names):
            lead, lines, tail = sections[name]
            body = [c for line, _ in lines for c in line]
            if cells and len(cells) % size:
                # the previous section's run-on: over this one's opening holds, else silence
                over = len(cells) % size
                if all(c is None for c in body[:over]):
                    body = body[over:]
                else:
                    cells += [REST] * (size - over)
            heads.append((len(cells) // size, name))
            nxt = sections[names[i + 1]][0] if i + 1 < len(names) else []
            cells += body + tail
            if nxt:
                cells += [REST] * ((size - len(cells) % size - len(nxt)) % size) + nxt
        cells += [REST] * (-len(cells) % size)
        out = avartanams(cells)
        for at, name in reversed(heads):
            out.insert(at, "[" + name + "]")
        return out

    purvangam = [n for n in order if n.split()[0] in ("pallavi", "anupallavi", "muktayi")]
    chittas = [n for n in order if n.startswith("chitta")]
    charanam = next(n for n in order if n.startswith("charanam"))
    first = run(purvangam)
    strip = [line for line in first if not isinstance(line, str)]
    lines = ["[" + lesson["comment"] + "]"]
    lines += render_lines(first, None)
    lines += ["[pallavi, anupallavi and muktayi swaram again in second speed]", "("]
    lines += render_lines(strip, None)
    lines += [")"]
    rest = [charanam]
    for c in chittas:
        rest += [c, charanam]
    lines += render_lines(run(rest), None)
    text = "\r\n".join(lines)
    check_phrases(text, lesson["tempo"], lesson["file"])
    data = header(lesson["melam"], lesson["tempo"], lesson["nadai"], lesson["tala"],
                  lesson["jathi"]) + text + "\r\n"
    with open(os.path.join(folder, lesson["file"]), "wb") as f:
        f.write(data.encode("latin-1"))


VIRIBONI = dict(
    file="bhvar.mdr", ref="bhvar", melam=20, tempo=24, nadai=4, tala=ATA, jathi=5, cells=56,
    angas=(20, 40, 48),
    comment="Viriboni, Bhairavi (janya of 20, written in melam 20 with its ascending "
    "chathusruthi da as da*), khanda jaathi Ata thaalam (two kalai). Pachimiriyam Adiyappayya. "
    "Pallavi to muktaayi swaram, then again in second speed, then the charanam after every "
    "chitta swaram. The swaras come from one source, which a second one confirms in the "
    "muktaayi swaram and the first chitta swaram but for one swara each; which da is "
    "chathusruthi follows the rule that a da going up is, and teachers differ phrase by phrase. "
    "Open layout questions: whether the anupallavi's last 32 swaras, a repeat of its opening, "
    "belong to it (kept; its last avartanam is then silent to the end); the charanam runs 12 "
    "swaras into an avartanam whose last 2 swaras already begin the chitta swaram (the cells "
    "between are silent); the muktaayi swaram and the chitta swarams run 8 swaras into the "
    "next avartanam, which is silent after them where no held opening of the next section "
    "takes them." + CHECK)


def main():
    ref_folder, out_folder = sys.argv[1], sys.argv[2]
    os.makedirs(out_folder, exist_ok=True)
    for lesson in lessons():
        write_lesson(out_folder, lesson, ref_folder)
    for lesson in SCALES:
        write_scale(out_folder, lesson)
    write_varnam_in_avartanams(out_folder, VIRIBONI, ref_folder)


if __name__ == "__main__":
    main()
