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
const { glossOf } = require('./lib/gloss');
const { structureOf, cnchar } = require('./lib/structure');
const { acceptableWords, FLOOR } = require('./lib/words');

const table = (name) => new Map(src.readTsv(path.join(course, 'characters', name)).map((r) => [r[0], r[1]]));
// Reviewed by hand: main readings, glosses, structures, word lists (char -> value).
const overrides = table('reading-overrides.tsv');
const glosses = table('glosses.tsv');
const structures = table('structure.tsv');
const wordLists = table('words.tsv');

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

function radicalOf(ch, f) {
  const radical = (cnchar.radical(ch)[0] || {}).radical;
  if (radical) return radical;
  const num = (f.kRSUnicode || '').split(' ')[0].split('.')[0];
  return radicals.get(num) || radicals.get(num.replace("'", '')) || ch;
}

// Words of 2-4 Han characters from CC-CEDICT that pass the word rule (lib/words.js), ranked by jieba
// frequency; words under the frequency floor and proper names only serve characters that have no other.
const accepted = acceptableWords(src.cedict(), src.jieba());
const level = new Set(chars.map((c) => c.ch));
const levelOne = new Set([...uh].filter(([, f]) => f.kTGH && Number(/2013:(\d+)/.exec(f.kTGH)[1]) <= 3500).map(([c]) => c));
const candidates = new Map(); // char -> [[word, count, tier]]; tier 0 common, 1 rare, 2 proper name
for (const [w, { count, name }] of accepted) {
  const tier = name ? 2 : count >= FLOOR ? 0 : 1;
  for (const ch of new Set(w)) {
    if (!level.has(ch)) continue;
    if (!candidates.has(ch)) candidates.set(ch, []);
    candidates.get(ch).push([w, count, tier]);
  }
}

const rows = [];
for (const { ch, idx, f } of chars) {
  const main = mainReading(ch, f);
  const readings = readingsOf(f);
  // The main reading first, then the others in the standard dictionary's order.
  if (readings.includes(main)) readings.splice(readings.indexOf(main), 1);
  readings.unshift(main);
  const radical = radicalOf(ch, f);
  const structure = structureOf(ch, decomp, structures);
  const strokes = (f.kTotalStrokes || '').split(' ')[0];
  // Only the 3500 have a line of facts on the character page.
  const gl = idx <= 3500 ? glossOf(ch, f.kDefinition, glosses).gloss : '';
  // The window of 200 units runs from the radical to the line break: radical, strokes, structure and
  // gloss with their spaces, " [", the words, CR LF.
  const fixed = radical.length + 1 + strokes.length + 1 + structure.length + 1 + gl.length + 2 + 2;
  let ranked;
  if (wordLists.has(ch)) {
    ranked = wordLists.get(ch).split('、').filter((w) => w);
  } else {
    // The best tier the character has; words a learner of the 3500 can read first, then by frequency.
    const all = candidates.get(ch) || [];
    const tier = Math.min(3, ...all.map((c) => c[2]));
    const readable = (w) => [...w].every((c) => levelOne.has(c));
    ranked = all.filter((c) => c[2] === tier)
      .sort((a, b) => Number(readable(b[0])) - Number(readable(a[0])) || b[1] - a[1] || (a[0] < b[0] ? -1 : 1))
      .map((c) => c[0]);
  }
  const words = [];
  let used = fixed;
  for (const w of ranked) {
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
