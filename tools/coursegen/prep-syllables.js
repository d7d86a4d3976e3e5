'use strict';
// Syllable step: writes syllables.txt, the recording names the data folder needs: every syllable of the
// syllable table's key in tones 0-4 (lüe also as lue), and every syllable the course texts ask for.
// Usage: node prep-syllables.js WORK_DIR KEY_FILE [--subset]
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');
const py = require('./lib/pinyin');

const [work, keyFile, subsetFlag] = process.argv.slice(2);
const names = new Set();
const key = fs.readFileSync(keyFile, 'utf8').split(/\s+/).filter((e) => e);
for (const entry of subsetFlag ? key.slice(0, 12) : key) {
  const m = /^[a-zü]+/.exec(entry);
  if (!m) continue; // ê has no numbered form: it is never played
  const syl = m[0];
  if (syl === 'kei' || syl === 'lo') continue;
  names.add(`${syl}0`);
  for (let t = 1; t <= 4; ++t) names.add(syl.replace(/ü/g, 'v') + t);
  if (syl.includes('ü')) for (let t = 1; t <= 4; ++t) names.add(syl.replace(/ü/g, 'u') + t);
}
names.add('lue4');
const addText = (text) => {
  for (const s of text.split(/\s+/)) if (/\p{L}/u.test(s)) names.add(py.numbered(s.replace(/ɡ/g, 'g')));
};
for (const r of src.readTsv(path.join(work, 'chars.tsv'))) names.add(r[3]);
for (const r of src.readTsv(path.join(work, 'cs.tsv'))) addText(r[3]);
for (const r of src.readTsv(path.join(work, 'cards.tsv'))) addText(r[4]);
for (const r of src.readTsv(path.join(work, 'pinyin-texts.tsv'))) addText(r[0]);
const list = [...names].filter((n) => /^[a-zü]+[0-4]$/.test(n)).sort();
fs.writeFileSync(path.join(work, 'syllables.txt'), list.join('\n') + '\n');
console.log(`syllables: ${list.length} recordings`);
