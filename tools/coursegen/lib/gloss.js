'use strict';
// The English gloss of a character as the character page shows it: the reviewed gloss of
// course/characters/glosses.tsv when there is one, else Unihan kDefinition cleaned by rule. The rule only
// drops whole clauses (database notes, Cantonese and Japanese senses) and shortens at clause boundaries,
// so every gloss ends where a clause of its source ended.

const MAX = 90; // units; leaves room for the word list in the 200-unit window of the hzjm line

// Clauses that describe the database entry, not the character: radical numbers, code points, notes on
// Cantonese or Japanese use, simplification notes.
const NOTES = [
  /\bKang[xz]i radical\b/i,
  /\b(?:GB )?radical (?:number |no\. )?\d+/i,
  /\brad\. (?:no\. )?\d+/i,
  /\bU\+[0-9A-F]{4,5}\b/,
  /\(Cant\.\)/,
  /\(J\)|\bJapan(?:ese)?\b/,
  /\bsimp\. for\b|\bsimplified form of\b|\bvariant of\b/i,
];

const isNote = (clause) => NOTES.some((re) => re.test(clause));

// The clauses of a gloss ("; ") and their parts (", "): the boundaries a cut may use.
const clauses = (text) => text.split(/;\s*/).map((c) => c.trim()).filter((c) => c);

function clean(source) {
  return source.replace(/[[\]\\]/g, '').replace(/\s+/g, ' ').trim();
}

// Longest run of whole pieces (joined by sep) that fits in MAX; '' when the first piece alone is too long.
function fit(pieces, sep) {
  let out = '';
  for (const p of pieces) {
    const next = out ? out + sep + p : p;
    if (next.length > MAX) break;
    out = next;
  }
  return out;
}

// Returns {gloss, source, reviewed}; throws when the rule leaves nothing a learner can use (the character
// then needs a reviewed gloss).
function glossOf(ch, kDefinition, reviewed) {
  if (reviewed.has(ch)) {
    const g = clean(reviewed.get(ch));
    if (!g || g.length > MAX) throw new Error(`glosses.tsv: ${ch}: empty or longer than ${MAX} units`);
    return { gloss: g, source: g, reviewed: true };
  }
  const source = clean(kDefinition || '');
  const kept = clauses(source).filter((c) => !isNote(c));
  let g = fit(kept, '; ');
  if (!g && kept.length) g = fit(kept[0].split(/,\s*/), ', ');
  if (!g) throw new Error(`${ch}: no usable gloss in ${JSON.stringify(source)}; add one to course/characters/glosses.tsv`);
  return { gloss: g, source, reviewed: false };
}

module.exports = { glossOf, isNote, MAX };
