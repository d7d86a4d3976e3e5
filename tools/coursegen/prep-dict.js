'use strict';
// Dictionary step: writes dict.tsv, every CC-CEDICT entry in the source's order:
//   traditional, simplified, numbered pinyin, senses ('/'-joined), jieba frequency of the word (0 unknown)
// and dict-about.txt, the line that names the source, its date, size and licence.
// Usage: node prep-dict.js WORK_DIR [--subset]  (the subset keeps the words made of chars.tsv's characters)
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');

const [work, flag] = process.argv.slice(2);
const subset = flag === '--subset';

const header = src.cedictHeader();
const freq = src.jieba();
let keep = () => true;
if (subset) {
  const chars = new Set(src.readTsv(path.join(work, 'chars.tsv')).map((r) => r[1]));
  keep = (e) => [...e.simp].every((c) => chars.has(c));
}

const rows = [];
for (const e of src.cedict()) {
  if (!keep(e)) continue;
  const f = (freq.get(e.simp) || freq.get(e.trad) || { freq: 0 }).freq;
  rows.push([e.trad, e.simp, e.pinyin, e.senses.filter((s) => s.trim()).join('/'), String(f)]);
}
src.writeTsv(path.join(work, 'dict.tsv'), rows);
const date = (header.date || '').slice(0, 10);
const about = `CC-CEDICT ${date} · ${header.entries || rows.length} entries · © MDBG · CC BY-SA 4.0`;
fs.writeFileSync(path.join(work, 'dict-about.txt'), about + '\n');
console.error(`coursegen: dictionary ${rows.length} entries`);
