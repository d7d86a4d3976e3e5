'use strict';
// Stroke step: the stroke data the movie tool draws from, with the reviewed orders of
// course/writing/stroke-order.tsv applied (WORK_DIR/strokes/<char>.json for every character that has a
// movie), and strokes.tsv: char, status (agree, fixed, checked, unreviewed, no-data), what the check found.
// Usage: node prep-strokes.js WORK_DIR COURSE_DIR [CHARACTERS]   (CHARACTERS: only these, for the subset)
const fs = require('fs');
const path = require('path');
const src = require('./lib/sources');
const st = require('./lib/strokes');

const [work, course, only] = process.argv.slice(2);
const dir = path.join(work, 'strokes');
fs.mkdirSync(dir, { recursive: true });
const reviewed = st.reviewedOrders(course);
for (const [ch, r] of reviewed) {
  if (!st.validOrder(ch, r.order)) throw new Error(`stroke-order.tsv: ${ch}: the order is not a permutation of the source strokes`);
  if (r.status !== 'fixed' && r.status !== 'checked') throw new Error(`stroke-order.tsv: ${ch}: status must be fixed or checked`);
}
const rows = [];
const counts = {};
const wanted = only ? new Set([...only]) : null;
for (const ch of st.movieCharacters(course).filter((c) => !wanted || wanted.has(c))) {
  const data = st.strokeData(ch);
  let status;
  let found = '';
  if (!data) {
    status = 'no-data';
  } else {
    found = st.disagreement(ch) || '';
    const r = reviewed.get(ch);
    status = r ? r.status : found ? 'unreviewed' : 'agree';
    const out = r && r.status === 'fixed' ? st.reordered(ch, r.order) : data;
    fs.writeFileSync(path.join(dir, `${ch}.json`), JSON.stringify(out));
  }
  counts[status] = (counts[status] || 0) + 1;
  rows.push([ch, status, found]);
}
src.writeTsv(path.join(work, 'strokes.tsv'), rows);
console.log(`strokes: ${rows.length} characters with a movie: ${Object.entries(counts).map(([k, v]) => `${v} ${k}`).join(', ')}`);
if (counts.unreviewed) console.warn(`strokes: unreviewed disagreements: ${rows.filter((r) => r[1] === 'unreviewed').map((r) => r[0]).join('')}`);
