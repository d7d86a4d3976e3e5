'use strict';
// Tone-marked and numbered pinyin as the course writes them: numbered syllables use v for ü in tones
// 1 to 4, while a neutral-tone syllable keeps its letters and takes 0 (lü0).

const MARKS = {
  ā: ['a', 1], á: ['a', 2], ǎ: ['a', 3], à: ['a', 4],
  ē: ['e', 1], é: ['e', 2], ě: ['e', 3], è: ['e', 4],
  ī: ['i', 1], í: ['i', 2], ǐ: ['i', 3], ì: ['i', 4],
  ō: ['o', 1], ó: ['o', 2], ǒ: ['o', 3], ò: ['o', 4],
  ū: ['u', 1], ú: ['u', 2], ǔ: ['u', 3], ù: ['u', 4],
  ǖ: ['ü', 1], ǘ: ['ü', 2], ǚ: ['ü', 3], ǜ: ['ü', 4],
  ń: ['n', 2], ň: ['n', 3], ǹ: ['n', 4], ḿ: ['m', 2],
};

// 'hǎo' -> {letters:'hao', tone:3}; tone 0 when no mark.
function split(syllable) {
  let tone = 0;
  let letters = '';
  for (const ch of syllable.normalize('NFC')) {
    if (MARKS[ch]) {
      letters += MARKS[ch][0];
      tone = MARKS[ch][1];
    } else {
      letters += ch;
    }
  }
  return { letters: letters.toLowerCase(), tone };
}

// Recording name of one tone-marked syllable: hao3, nv3, lve4, ma0, lü0.
function numbered(syllable) {
  const { letters, tone } = split(syllable);
  if (tone === 0) return letters + '0';
  return letters.replace(/ü/g, 'v') + tone;
}

// Numbered syllable (ma3, lv4, lü0, ma5) -> tone-marked (mǎ, lǜ, lü, ma).
const VOWEL_MARK = {
  a: 'āáǎà', e: 'ēéěè', i: 'īíǐì', o: 'ōóǒò', u: 'ūúǔù', ü: 'ǖǘǚǜ',
};
function marked(num) {
  const m = /^([a-zü:]+)([0-5])$/i.exec(num.trim());
  if (!m) return num;
  let letters = m[1].toLowerCase().replace(/u:/g, 'ü').replace(/v/g, 'ü');
  const tone = Number(m[2]);
  if (tone === 0 || tone === 5) return letters;
  // The mark goes on a or e; on the o of ou; otherwise on the last vowel.
  let idx = letters.search(/[ae]/);
  if (idx < 0) idx = letters.indexOf('ou');
  if (idx < 0) {
    for (let i = letters.length - 1; i >= 0; --i) {
      if ('iouü'.includes(letters[i])) { idx = i; break; }
    }
  }
  if (idx < 0) {
    // m, n, ng syllables: mark the first letter where a mark exists.
    if (letters[0] === 'n' && tone > 1) return 'ńňǹ'[tone - 2] + letters.slice(1);
    if (letters === 'm' && tone === 2) return 'ḿ';
    return letters;
  }
  const v = letters[idx];
  return letters.slice(0, idx) + VOWEL_MARK[v][tone - 1] + letters.slice(idx + 1);
}

// The toneless syllables of the syllable table's key (resources/text/pinyin/syllable_key.txt).
let known = null;
function syllables() {
  if (!known) {
    const key = require('fs').readFileSync(require('path').join(__dirname, '../../../resources/text/pinyin/syllable_key.txt'), 'utf8');
    known = new Set(key.split(/\s+/).map((e) => (/^[a-zü]+/.exec(e) || [''])[0]).filter((e) => e));
  }
  return known;
}

// One lower-case tone-marked syllable of the table, at most one tone mark (no neutral-tone marks).
function isSyllable(s) {
  const marks = [...s.normalize('NFC')].filter((c) => MARKS[c]).length;
  return marks <= 1 && /^[a-zāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜü]+$/.test(s.normalize('NFC')) && syllables().has(split(s).letters);
}

module.exports = { split, numbered, marked, isSyllable };
