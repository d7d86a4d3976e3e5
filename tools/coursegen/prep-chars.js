'use strict';
// Character step: writes chars.tsv, one row per character of the 2013 general standard table in its own
// order (the 3500 of level 1 first):
//   index, char, tone-marked main reading, its recording name, readings (、-joined, only when two or more),
//   radical, strokes, structure, English gloss, words (、-joined)
// Usage: node prep-chars.js WORK_DIR COURSE_DIR [subset-count]
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');
const py = require('./lib/pinyin');

const [work, course, subsetArg] = process.argv.slice(2);
const subset = subsetArg ? Number(subsetArg) : 0;

const uh = src.unihan(['kTGH', 'kMandarin', 'kHanyuPinlu', 'kTGHZ2013', 'kDefinition', 'kTotalStrokes', 'kRSUnicode']);
const radicals = src.cjkRadicals();
const decomp = src.cjkDecomp();
const cnchar = require('cnchar');
cnchar.use(require('cnchar-radical'));

// Main-reading overrides, reviewed by hand: char -> reading.
const overrides = new Map(src.readTsv(path.join(course, 'characters', 'reading-overrides.tsv')).map((r) => [r[0], r[1]]));
// Glosses for the few characters Unihan leaves without one.
const glossFill = new Map(src.readTsv(path.join(course, 'characters', 'gloss-fill.tsv')).map((r) => [r[0], r[1]]));

// Particles whose neutral tone is their main reading.
const NEUTRAL_MAIN = new Set([...'了的么吗呢吧们着啊呀哪啦嘛呗']);

let chars = [];
for (const [ch, f] of uh) {
  if (!f.kTGH) continue;
  const idx = Number(/2013:(\d+)/.exec(f.kTGH)[1]);
  chars.push({ ch, idx, f });
}
chars.sort((a, b) => a.idx - b.idx);
if (subset) chars = chars.slice(0, subset);

function mainReading(ch, f) {
  if (overrides.has(ch)) return overrides.get(ch);
  const mandarin = (f.kMandarin || '').split(' ')[0];
  if (f.kHanyuPinlu) {
    const first = /^([^(]+)\(/.exec(f.kHanyuPinlu.split(' ')[0])[1];
    if (py.split(first).tone !== 0 || NEUTRAL_MAIN.has(ch) || !mandarin) return first;
  }
  return mandarin;
}

function readingsOf(f) {
  const list = [];
  for (const part of (f.kTGHZ2013 || '').split(' ')) {
    const r = part.split(':')[1];
    if (r && !list.includes(r)) list.push(r);
  }
  return list;
}

const STRUCT_BY_DECOMP = (t) => {
  if (t === 'a') return '左右结构';
  if (t === 'd') return '上下结构';
  if (t === 's') return '全包围结构';
  if (/^s[tbl]/.test(t)) return '半包围结构';
  if (t === 'r3tr') return '品字结构';
  return '独体结构';
};

function radicalAndStructure(ch, f) {
  const r = cnchar.radical(ch)[0] || {};
  let radical = r.radical;
  let structure = r.struct;
  if (!radical) {
    const num = (f.kRSUnicode || '').split(' ')[0].split('.')[0];
    radical = radicals.get(num) || radicals.get(num.replace("'", '')) || ch;
  }
  if (!structure) structure = STRUCT_BY_DECOMP(decomp.get(ch) || '');
  return { radical, structure };
}

function gloss(ch, f) {
  let g = f.kDefinition || glossFill.get(ch) || '';
  g = g.replace(/[[\]\\]/g, '').replace(/\s+/g, ' ').trim();
  if (g.length > 90) {
    const cut = g.lastIndexOf(';', 90);
    g = cut > 20 ? g.slice(0, cut) : g.slice(0, 90);
  }
  return g;
}

// Words of 2-4 Han characters from CC-CEDICT (proper names left out), ranked by jieba frequency.
const freq = src.jieba();
const wordsByChar = new Map();
const namesByChar = new Map();
const level = new Set(chars.map((c) => c.ch));
const levelOne = new Set([...uh].filter(([, f]) => f.kTGH && Number(/2013:(\d+)/.exec(f.kTGH)[1]) <= 3500).map(([c]) => c));
for (const e of src.cedict()) {
  const w = e.simp;
  const n = [...w].length;
  if (n < 2 || n > 4 || !/^\p{Script=Han}+$/u.test(w)) continue;
  // Proper names (capitalised pinyin) only serve characters that have no other word.
  const proper = /^[A-Z]/.test(e.pinyin);
  // Words jieba has not counted rank last (count 0): they fill the list of a rare character.
  const fr = freq.get(w);
  const count = fr && fr.freq >= 3 ? fr.freq : 0;
  const into = proper ? namesByChar : wordsByChar;
  for (const ch of new Set(w)) {
    if (!level.has(ch)) continue;
    if (!into.has(ch)) into.set(ch, new Map());
    if (!into.get(ch).has(w)) into.get(ch).set(w, count);
  }
}

const rows = [];
for (const { ch, idx, f } of chars) {
  const main = mainReading(ch, f);
  const readings = readingsOf(f);
  // The main reading first, then the others in the standard dictionary's order.
  if (readings.includes(main)) readings.splice(readings.indexOf(main), 1);
  readings.unshift(main);
  const { radical, structure } = radicalAndStructure(ch, f);
  const strokes = (f.kTotalStrokes || '').split(' ')[0];
  const gl = gloss(ch, f);
  // The window of 200 units runs from the radical to the line break: radical, strokes, structure and
  // gloss with their spaces, " [", the words, CR LF.
  const fixed = radical.length + 1 + strokes.length + 1 + structure.length + 1 + gl.length + 2 + 2;
  // Words a learner of the 3500 can read come first, each group by frequency.
  const readable = (w) => [...w].every((c) => levelOne.has(c));
  const ranked = [...(wordsByChar.get(ch) || namesByChar.get(ch) || new Map())].sort((a, b) =>
    Number(readable(b[0])) - Number(readable(a[0])) || b[1] - a[1] || (a[0] < b[0] ? -1 : 1));
  const words = [];
  let used = fixed;
  const counted = ranked.filter(([, c]) => c > 0);
  for (const [w] of counted.length >= 3 ? counted : ranked) {
    const add = w.length + (words.length ? 1 : 0);
    if (used + add > 200 || words.length >= 15) break;
    words.push(w);
    used += add;
  }
  rows.push([idx, ch, main, py.numbered(main), readings.length >= 2 ? readings.join('、') : '',
    radical, strokes, structure, gl, words.join('、')]);
}
src.writeTsv(path.join(work, 'chars.tsv'), rows);
console.log(`chars: ${rows.length} characters`);
