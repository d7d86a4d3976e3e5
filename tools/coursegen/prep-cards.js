'use strict';
// Picture-card step: cards.tsv (category, number, name, English, pinyin, emoji), the category list and one
// list per category (as UTF-8 sources for the writer, named in picture-lists.tsv). The pinyin is the
// reviewed column of course/picture/cards.tsv; a card without one stops the build. How it compares with the
// conversion page's word mode is the audit's row "shipped pinyin agrees with the word engine".
// Usage: node prep-cards.js WORK_DIR COURSE_DIR DATA_DIR
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');
const py = require('./lib/pinyin');

const [work, course, data] = process.argv.slice(2);
const rows = src.readTsv(path.join(course, 'picture', 'cards.tsv'));
const cats = [];
const byCat = new Map();
for (const [cat, zh, en, emoji, reviewed] of rows) {
  if (!byCat.has(cat)) { byCat.set(cat, []); cats.push(cat); }
  const p = (reviewed || '').trim();
  const syllables = p.split(' ');
  // One tone-marked syllable per character, single spaces, nothing the recordings do not name.
  if (!p || p !== reviewed || syllables.length !== [...zh].length || !syllables.every(py.isSyllable)) {
    throw new Error(`card ${zh}: reviewed pinyin missing or malformed: ${JSON.stringify(reviewed || '')}`);
  }
  if (en.includes(',') || en.length > 29 || p.length > 20) throw new Error(`card ${zh}: English or pinyin too long`);
  byCat.get(cat).push({ zh, en, py: p, emoji });
}
const dir = path.join(work, 'picture');
fs.mkdirSync(dir, { recursive: true });
const out = [];
const manifest = [];
fs.writeFileSync(path.join(dir, 'card_list.txt'), cats.join('\n') + '\n');
manifest.push([path.join(dir, 'card_list.txt'), path.join(data, 'picture', 'card_list.txt')]);
for (const cat of cats) {
  const cards = byCat.get(cat);
  cards.forEach((c, i) => out.push([cat, i + 1, c.zh, c.en, c.py, c.emoji]));
  const f = path.join(dir, `${cat}-list.txt`);
  // The pinyin ends with a space, as the page speaks it syllable by syllable.
  fs.writeFileSync(f, cards.map((c) => `${c.zh},${c.en},${c.py} `).join('\n') + '\n');
  manifest.push([f, path.join(data, 'picture', cat, `${cat}-list.txt`)]);
}
src.writeTsv(path.join(work, 'cards.tsv'), out);
src.writeTsv(path.join(work, 'picture-lists.tsv'), manifest);
console.log(`cards: ${out.length} cards in ${cats.length} categories`);
