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

// The numbered pinyin a recording speaks, made from the tone-marked pinyin the page shows, exactly:
// every syllable with its written tone (the neutral tone as 5, 一/不 as written), ü as v, an erhua r after
// the tone digit (zhèr -> zhe4r, which the voice reads as one syllable). A sentence end (. ! ? and the
// full-width forms) is kept as . ! ?; any other break (, ; : 、 dashes, ellipses) becomes a comma. Quotes
// and brackets are dropped. Throws on anything that is not pinyin (digits, other words), or on a word
// that splits into syllables in more than one way.
const END = { '.': '.', '。': '.', '!': '!', '！': '!', '?': '?', '？': '?' };
const BREAK = new Set([',', '，', '、', ';', '；', ':', '：', '—', '–', '…']);
const DROP = new Set(['"', '“', '”', '‘', '(', ')', '（', '）', '《', '》', '«', '»']);

// All ways to cut `word` into syllables of the table, each with at most one tone mark; a syllable after
// the first may not start with a, o or e (the spelling then needs an apostrophe), a tone mark stands on
// the vowel the spelling rules give it, and m, n, ng stand only alone. Stops at two.
function cuts(word) {
  const found = [];
  const walk = (at, done) => {
    if (found.length > 1) return;
    if (at === word.length) { found.push(done); return; }
    for (let end = word.length; end > at; --end) {
      const piece = word.slice(at, end);
      if (at > 0 && /^[aoeāáǎàēéěèōóǒò]/.test(piece)) continue;
      const { letters, tone } = split(piece);
      if (!/[aeiouü]/.test(letters) && piece.length !== word.length) continue;
      if ([...piece].filter((c) => MARKS[c]).length > 1) continue;
      // The mark stands where the spelling puts it (xiān, not xīan, which is xī'an).
      if (tone && marked(letters + tone) !== piece) continue;
      if (syllables().has(letters)) walk(end, [...done, piece]);
    }
  };
  walk(0, []);
  return found;
}

// One written word -> numbered syllables. An erhua r may close the word; it is taken only when the word
// has no reading without it (èr is er, not e + r).
function splitWord(word, whole) {
  let found = cuts(word);
  let erhua = false;
  if (!found.length && word.length > 1 && word.endsWith('r')) {
    found = cuts(word.slice(0, -1));
    erhua = true;
  }
  if (found.length !== 1) {
    throw new Error(`"${word}" in "${whole}": ${found.length ? 'splits into syllables in more than one way' : 'is not pinyin'}`);
  }
  const out = found[0].map((p) => {
    const { letters, tone } = split(p);
    return letters.replace(/ü/g, 'v') + (tone || 5);
  });
  if (erhua) out[out.length - 1] += 'r';
  return out;
}

function spokenForm(shown) {
  const text = shown.normalize('NFC').replace(/\u0261/g, 'g');
  const out = [];
  const mark = (m) => {
    if (!out.length) return;
    const last = out[out.length - 1];
    const prev = /[,.!?]$/.test(last) ? last.slice(-1) : '';
    if (prev && (prev !== ',' || m === ',')) return; // a sentence end stays; a comma gives way to one
    out[out.length - 1] = (prev ? last.slice(0, -1) : last) + m;
  };
  const letter = /[a-zA-ZüÜāáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜńňǹḿĀÁǍÀĒÉĚÈĪÍǏÌŌÓǑÒŪÚǓÙ]/;
  let i = 0;
  const chars = [...text];
  while (i < chars.length) {
    const c = chars[i];
    if (letter.test(c)) {
      // A word: letters, with apostrophes and hyphens between syllables.
      const parts = [];
      let cur = '';
      while (i < chars.length && (letter.test(chars[i]) || (/['’\-]/.test(chars[i]) && letter.test(chars[i + 1] || '')))) {
        if (/['’\-]/.test(chars[i])) { parts.push(cur); cur = ''; } else cur += chars[i];
        ++i;
      }
      parts.push(cur);
      for (const p of parts) out.push(...splitWord(p.toLowerCase(), shown));
      continue;
    }
    if (END[c]) mark(END[c]);
    else if (BREAK.has(c)) mark(',');
    else if (!/\s/.test(c) && !DROP.has(c) && c !== "'" && c !== '’') throw new Error(`"${c}" in "${shown}" is not pinyin`);
    ++i;
  }
  return out.join(' ');
}

module.exports = { split, numbered, marked, isSyllable, spokenForm };
