'use strict';
// Which CC-CEDICT words may stand in a character's word list: real modern words a teacher would show.
// A word is a simplified headword of 2-4 Han characters that is not only a variant spelling of another
// word (磨菇 for 蘑菇), whose main sense is no curse or insult (他妈的, 龟儿子), and that jieba has counted
// (她经济 it has not; rarer than FLOOR only for a character without commoner words). Proper names serve
// only characters that have no other word.

const FLOOR = 10; // jieba count; rarer words are mostly archaic, technical or not words at all
const SPARE_FLOOR = 3; // for a character that has no word at FLOOR

const VARIANT = /^(?:old |archaic |erhua |Japanese |Taiwan )?variant of |^(?:see|used in|also written|same as)\b|^erroneous variant/i;
// A word whose main (first) sense is a curse, an insult, a slur or sexual anatomy. Later senses do not
// count: 所谓 "so-called" is no insult because CC-CEDICT also lists a derogatory use.
const OFFENSIVE_TAG = /^\((?:[\w. ]*, )?(?:taboo|vulgar|obscene|offensive|insult|derog|pejorative|coarse)/i;
const OFFENSIVE_WORD = /\b(?:bastard|son of a bitch|fuck\w*|penis|vagina|vulva|glans|scrotum|testicles?)\b/i;

function kind(entry) {
  const senses = entry.senses.map((s) => s.trim()).filter((s) => s && !/^CL:/.test(s));
  if (!senses.length || senses.every((s) => VARIANT.test(s))) return 'variant';
  if (OFFENSIVE_TAG.test(senses[0]) || OFFENSIVE_WORD.test(senses[0])) return 'offensive';
  return /^[A-Z]/.test(entry.pinyin) ? 'name' : 'word';
}

// word -> {count, name} for every acceptable word; the same set the word lists and the audit use.
function acceptableWords(cedict, jieba) {
  const out = new Map();
  const bad = new Set();
  for (const e of cedict) {
    const w = e.simp;
    const n = [...w].length;
    if (n < 2 || n > 4 || !/^\p{Script=Han}+$/u.test(w)) continue;
    const k = kind(e);
    // A headword is acceptable when one of its entries is; a curse in any entry rules it out.
    if (k === 'offensive') { bad.add(w); out.delete(w); continue; }
    if (k === 'variant' || bad.has(w)) continue;
    const fr = jieba.get(w);
    const count = fr ? fr.freq : 0;
    if (count < SPARE_FLOOR) continue;
    const prev = out.get(w);
    out.set(w, { count, name: k === 'name' && (!prev || prev.name) });
  }
  return out;
}

module.exports = { acceptableWords, FLOOR, SPARE_FLOOR };
