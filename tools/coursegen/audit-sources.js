'use strict';
// Audit step: what the sources and the reviewed tables of course/ say the data folder must hold, as rows
// the audit (coursegen-write audit --content FILE) checks the built files against:
//   gloss     char, source text (the reviewed gloss, else Unihan kDefinition), 1 when reviewed
//   structure char, structure, 1 when the two structure sources differ, 1 when reviewed
//   tier      char, best word tier it has (0 common, 1 rare, 2 proper names only, 3 none)
//   word      word, tier                      (every word the word rule accepts)
//   words     char, reviewed word list (、-joined)
//   hsk       number, word, English           (reviewed rows of course/hsk/words.tsv)
//   card      category, number, name, English, pinyin (course/picture/cards.tsv)
//   stroke    char, status (agree, fixed, checked, unreviewed, no-data), what the check found
//   reading   text, course reading, word-engine reading, reason (course/pinyin-reviewed.tsv)
// Usage: node audit-sources.js COURSE_DIR OUT_FILE
const path = require('path');
const src = require('./lib/sources');
const { structureOf, sources: structureSources } = require('./lib/structure');
const { acceptableWords, FLOOR } = require('./lib/words');
const st = require('./lib/strokes');

const [course, outFile] = process.argv.slice(2);
const table = (name) => new Map(src.readTsv(path.join(course, 'characters', name)).map((r) => [r[0], r[1]]));
const glosses = table('glosses.tsv');
const structures = table('structure.tsv');
const wordLists = table('words.tsv');
const rows = [];
const clean = (s) => (s || '').replace(/[[\]\\]/g, '').replace(/[\t\r\n]/g, ' ').replace(/\s+/g, ' ').trim();

const uh = src.unihan(['kTGH', 'kDefinition']);
const decomp = src.cjkDecomp();
const level = [];
for (const [ch, f] of uh) {
  const m = f.kTGH && /2013:(\d+)/.exec(f.kTGH);
  if (m && Number(m[1]) <= 3500) level.push(ch);
}
const levelSet = new Set(level);
for (const ch of level) {
  const reviewed = glosses.has(ch);
  rows.push(['gloss', ch, clean(reviewed ? glosses.get(ch) : uh.get(ch).kDefinition), reviewed ? 1 : 0]);
  const s = structureSources(ch, decomp);
  if (s.differ || structures.has(ch)) {
    rows.push(['structure', ch, structureOf(ch, decomp, structures), s.differ ? 1 : 0, structures.has(ch) ? 1 : 0]);
  }
}

const accepted = acceptableWords(src.cedict(), src.jieba());
const best = new Map();
for (const [w, { count, name }] of accepted) {
  const tier = name ? 2 : count >= FLOOR ? 0 : 1;
  rows.push(['word', w, tier]);
  for (const ch of new Set(w)) if (levelSet.has(ch)) best.set(ch, Math.min(best.has(ch) ? best.get(ch) : 3, tier));
}
for (const ch of level) rows.push(['tier', ch, best.has(ch) ? best.get(ch) : 3]);
for (const [ch, list] of wordLists) rows.push(['words', ch, list]);

for (const r of src.readTsv(path.join(course, 'hsk', 'words.tsv'))) {
  if (r[5]) rows.push(['hsk', r[0], r[1], r[5]]);
}

const perCat = new Map();
for (const [cat, zh, en, , pinyin] of src.readTsv(path.join(course, 'picture', 'cards.tsv'))) {
  perCat.set(cat, (perCat.get(cat) || 0) + 1);
  rows.push(['card', cat, perCat.get(cat), zh, en, pinyin || '']);
}

const reviewedOrders = st.reviewedOrders(course);
for (const ch of st.movieCharacters(course)) {
  const found = st.strokeData(ch) ? st.disagreement(ch) || '' : 'no stroke data';
  const r = reviewedOrders.get(ch);
  const valid = r && st.validOrder(ch, r.order) && (r.status === 'fixed' || r.status === 'checked');
  const status = !st.strokeData(ch) ? 'no-data' : valid ? r.status : found ? 'unreviewed' : 'agree';
  rows.push(['stroke', ch, status, found]);
}

for (const r of src.readTsv(path.join(course, 'pinyin-reviewed.tsv'))) {
  if (r.length < 4 || !r[0] || !r[3]) throw new Error(`pinyin-reviewed.tsv: row without text or reason: ${r.join(' | ')}`);
  rows.push(['reading', r[0], r[1], r[2], r[3]]);
}

src.writeTsv(outFile, rows);
