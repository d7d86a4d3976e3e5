'use strict';
// HSK step: writes cs.tsv (number, word, 词性 list, pinyin, English, abbreviation list) with exactly 1033
// entries: HSK 2.0 levels 1-3 (600 words) and the 433 most frequent level-4 words by jieba count.
// Parts of speech and English come from the reviewed table course/hsk/words.tsv (by number and word). A word
// missing there gets drafts (part of speech from jieba's tag and CC-CEDICT hints, English from CC-CEDICT's
// first whole senses), `--draft FILE` writes those drafts for review, and the audit reports the gap.
// Usage: node prep-hsk.js WORK_DIR COURSE_DIR HSK_SQLITE [--subset N] [--draft FILE]
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const src = require('./lib/sources');
const py = require('./lib/pinyin');

const args = process.argv.slice(2);
const [work, course, sqlite] = args;
const subset = args.includes('--subset') ? Number(args[args.indexOf('--subset') + 1]) : 0;
const draftOut = args.includes('--draft') ? args[args.indexOf('--draft') + 1] : '';

const dump = execFileSync('/usr/bin/python3', ['-c', `
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
for r in c.execute('select id, level, simplified, pronunciation, definitions from Words order by id'):
    print('\\t'.join(str(x).replace('\\t', ' ').replace('\\n', ' ') for x in r))
`, sqlite], { maxBuffer: 1 << 26 }).toString('utf8');
const words = dump.trim().split('\n').map((l) => {
  const [id, level, simp, pron, defs] = l.split('\t');
  return { id: Number(id), level: Number(level), word: simp.trim(), pron, defs };
});

const freq = src.jieba();
const f = (w) => (freq.get(w) ? freq.get(w).freq : 0);
let chosen = words.filter((w) => w.level <= 3);
const four = words.filter((w) => w.level === 4 && !w.word.includes('…'))
  .sort((a, b) => f(b.word) - f(a.word) || a.id - b.id).slice(0, 1033 - chosen.length);
chosen = chosen.concat(four.sort((a, b) => a.id - b.id));
if (chosen.length !== 1033) throw new Error(`HSK selection holds ${chosen.length} words, not 1033`);

function pinyinOf(pron) {
  return pron.trim().split(/\s+/).map((s) => py.marked(s.toLowerCase())).join(' ');
}

// Draft English for a word without a reviewed row: CC-CEDICT's first whole senses, never cut inside one.
function english(defs) {
  const senses = defs.split(/;\s*/).map((s) => s.replace(/\[[^\]]*\]/g, '').replace(/[/\\]/g, ' or ').replace(/\s+/g, ' ').trim())
    .filter((s) => s && !/^CL:/.test(s) && !/^(old |variant of|surname |abbr\. for|see )/.test(s));
  const clean = senses.filter((s) => !/[0-9]/.test(s));
  const pool = clean.length ? clean : senses.map((s) => s.replace(/[0-9]+/g, '').replace(/\s+/g, ' ').trim());
  let out = '';
  for (const s of pool) {
    const next = out ? `${out}; ${s}` : s;
    if (out && next.length > 60) break;
    out = next;
  }
  return out;
}

const TAGS = {
  n: ['名', 'n.'], nr: ['名', 'n.'], ns: ['名', 'n.'], nt: ['名', 'n.'], nz: ['名', 'n.'], ng: ['名', 'n.'],
  v: ['动', 'v.'], vn: ['动', 'v.'], vd: ['动', 'v.'], vg: ['动', 'v.'],
  a: ['形', 'adj.'], an: ['形', 'adj.'], ad: ['副', 'adv.'], ag: ['形', 'adj.'],
  d: ['副', 'adv.'], dg: ['副', 'adv.'], r: ['代', 'pron.'], rr: ['代', 'pron.'], m: ['数', 'num.'], mq: ['数', 'num.'],
  q: ['量', 'm.'], p: ['介', 'prep.'], c: ['连', 'conj.'], u: ['助', 'part.'], uj: ['助', 'part.'], ul: ['助', 'part.'],
  uz: ['助', 'part.'], ug: ['助', 'part.'], uv: ['助', 'part.'], ud: ['助', 'part.'], y: ['语气', 'part.'],
  e: ['叹', 'interj.'], o: ['拟声', 'onom.'], f: ['方位', 'n.'], s: ['名', 'n.'], t: ['时间', 'n.'], tg: ['时间', 'n.'],
  i: ['成语', 'idiom'], l: ['短语', 'phr.'],
};

function draftPos(w) {
  const d = w.defs;
  const tag = (freq.get(w.word) || {}).tag || '';
  const hints = [];
  if (/^to /.test(d)) hints.push(['动', 'v.']);
  if (/classifier|measure word/.test(d)) hints.push(['量', 'm.']);
  if (/\bCL:/.test(d)) hints.push(['名', 'n.']);
  if (/^(interjection|exclamation)/.test(d)) hints.push(['叹', 'interj.']);
  if (/particle/.test(d.split(';')[0])) hints.push(['助', 'part.']);
  const byTag = TAGS[tag];
  const out = [];
  const push = (p) => { if (p && !out.some((q) => q[0] === p[0])) out.push(p); };
  if (hints.length && (!byTag || !hints.some((h) => h[0] === byTag[0]))) hints.forEach(push);
  push(byTag);
  if (!out.length) push(['名', 'n.']);
  return out.slice(0, 2);
}

// Reviewed rows: number, word, 词性 list, abbreviation list, review note, English.
const reviewed = new Map(src.readTsv(path.join(course, 'hsk', 'words.tsv')).map((r) => [`${r[0]}\t${r[1]}`, r]));
const rows = [];
const drafts = [];
let n = 0;
for (const w of chosen) {
  n += 1;
  const r = reviewed.get(`${n}\t${w.word}`);
  let cn; let abbr; let en;
  if (r && r[5]) {
    [, , cn, abbr, , en] = r;
    if (/[0-9/\\]/.test(en)) throw new Error(`words.tsv: entry ${n} ${w.word}: English holds a digit, "/" or backslash`);
  } else {
    const d = draftPos(w);
    cn = r ? r[2] : d.map((p) => p[0]).join(',');
    abbr = r ? r[3] : d.map((p) => p[1]).join(',');
    en = english(w.defs);
    drafts.push([n, w.word, cn, abbr, 'draft', en, `${(freq.get(w.word) || {}).tag || '-'} | ${w.defs.slice(0, 80)}`]);
  }
  rows.push([n, w.word, cn, pinyinOf(w.pron), en, abbr]);
}
if (draftOut) src.writeTsv(draftOut, drafts);
else if (drafts.length) console.warn(`cs: ${drafts.length} words without a reviewed row (drafted)`);
src.writeTsv(path.join(work, 'cs.tsv'), subset ? rows.filter((r) => r[0] <= subset || r[0] === 1033) : rows);
console.log(`cs: ${rows.length} entries`);
