'use strict';
// Authored-course step. Reads course/ and writes, into WORK_DIR:
//   lines.tsv        source file -> data line-list file (lessons, dialogues, idioms, tongue twisters,
//                    writing lists, exercises, picture lists are copied by the writer)
//   jokes.tsv        key, "", title, lines joined by "|"
//   speech.tsv       data-relative mp3 path, the numbered form of the pinyin the page shows beside it
//   movies-<i>.tsv   stroke-movie lists (file, character) with movies-<i>.tsv.dir naming the folder
//   pinyin-texts.tsv tone-marked pinyin the exercises speak (for the syllable recordings)
// Usage: node prep-course.js WORK_DIR COURSE_DIR DATA_DIR
const fs = require('fs');
const path = require('path');
const { spokenForm } = require('./lib/pinyin');
const src = require('./lib/sources');

const [work, course, data] = process.argv.slice(2);
const lines = [];
const speech = [];
const pinyinTexts = [];
let movieLists = 0;

const exists = (p) => fs.existsSync(p);
const readLines = (p) => fs.readFileSync(p, 'utf8').replace(/^\uFEFF/, '').split(/\r\n|\r|\n/).filter((l, i, a) => i < a.length - 1 || l !== '');
const dirs = (p) => (exists(p) ? fs.readdirSync(p, { withFileTypes: true }).filter((d) => d.isDirectory()).map((d) => d.name).sort() : []);
const copy = (from, to) => lines.push([from, path.join(data, to)]);

// What a recording speaks: the hand-checked pinyin the page shows with it, in numbered form (see
// spokenForm). A sentence's pinyin is the line above it; a speaker's name before a colon is not spoken,
// so when the Chinese line starts with one ("玛丽：…", one to six characters) the pinyin loses everything up
// to its first colon.
const speakerName = (zh) => /^[^：:]{1,6}[：:]/.test(zh);
function sentenceSpeech(pinyinLine, chinese, where) {
  let p = (pinyinLine || '').replace(/\u0261/g, 'g');
  if (speakerName(chinese)) {
    const colon = p.search(/[:：]/);
    if (colon < 0) throw new Error(`${where}: "${chinese}" names a speaker, its pinyin line does not`);
    p = p.slice(colon + 1);
  }
  return spoken(p.trim(), where);
}
function spoken(p, where) {
  try {
    return spokenForm(p);
  } catch (e) {
    throw new Error(`${where}: ${e.message}`);
  }
}
// A lesson's new word: "1.换钱 huàn qián v. to exchange money"; the pinyin is the words of the rest before
// the first one ending in a full stop (the part of speech).
function lessonWordPinyin(line) {
  const rest = line.includes(' ') ? line.slice(line.indexOf(' ') + 1) : line;
  const words = [];
  for (const w of rest.split(' ').filter((x) => x)) {
    if (w.endsWith('.')) return words.join(' ');
    words.push(w);
  }
  return '';
}

function movieList(dir, rows) {
  if (!rows.length) return;
  movieLists += 1;
  const file = path.join(work, `movies-${movieLists}.tsv`);
  src.writeTsv(file, rows);
  fs.writeFileSync(`${file}.dir`, `${dir}\n`);
}

// Lessons: course/lessons/<n>/{<n>.txt,<n>_bj.txt,<n>_sc.txt,<n>_sz.txt}
for (const n of dirs(path.join(course, 'lessons'))) {
  const from = path.join(course, 'lessons', n);
  for (const suffix of ['.txt', '_bj.txt', '_sc.txt', '_sz.txt']) {
    if (exists(path.join(from, n + suffix))) copy(path.join(from, n + suffix), `lesson/${n}/${n}${suffix}`);
  }
  const text = exists(path.join(from, `${n}.txt`)) ? readLines(path.join(from, `${n}.txt`)) : [];
  for (let k = 0; 3 * k + 1 < text.length; ++k) {
    speech.push([`lesson/${n}/${n}-${k}.mp3`, sentenceSpeech(text[3 * k], text[3 * k + 1], `lesson ${n}, sentence ${k}`)]);
  }
  const words = exists(path.join(from, `${n}_sc.txt`)) ? readLines(path.join(from, `${n}_sc.txt`)) : [];
  words.forEach((w, i) => {
    const p = lessonWordPinyin(w);
    if (!p) throw new Error(`lesson ${n}, new word ${i + 1}: no pinyin before the part of speech: ${w}`);
    speech.push([`lesson/${n}/${n}-c${i}.mp3`, spoken(p, `lesson ${n}, new word ${i + 1}`)]);
  });
  const items = exists(path.join(from, `${n}_sz.txt`)) ? readLines(path.join(from, `${n}_sz.txt`)) : [];
  movieList(path.join(data, 'lesson', n), items.filter((l) => l.includes(' ')).map((l) => {
    const caption = l.slice(0, l.indexOf(' ')).replace(/^[0-9]+[.．]/, '');
    return [`${l.slice(l.indexOf(' ') + 1)}.swf`, [...caption][0] || ''];
  }));
}

// Dialogues: course/dialog/<category>/<title>/{dialog.txt,newword.txt}
for (const cat of dirs(path.join(course, 'dialog'))) {
  for (const title of dirs(path.join(course, 'dialog', cat))) {
    const from = path.join(course, 'dialog', cat, title);
    const rel = `dialog/${cat}/${title}`;
    for (const f of ['dialog.txt', 'newword.txt']) if (exists(path.join(from, f))) copy(path.join(from, f), `${rel}/${f}`);
    const text = exists(path.join(from, 'dialog.txt')) ? readLines(path.join(from, 'dialog.txt')) : [];
    for (let k = 1; 3 * k + 1 < text.length; ++k) {
      speech.push([`${rel}/${k}.mp3`, sentenceSpeech(text[3 * k], text[3 * k + 1], `${rel}, sentence ${k}`)]);
    }
    const words = exists(path.join(from, 'newword.txt')) ? readLines(path.join(from, 'newword.txt')) : [];
    // Chinese:pinyin:English
    words.forEach((w, i) => {
      speech.push([`${rel}/sc${i + 1}.mp3`, spoken((w.split(':')[1] || '').replace(/\u0261/g, 'g').trim(), `${rel}, new word ${i + 1}`)]);
    });
  }
}

// Extra reading.
const reading = path.join(course, 'reading');
if (exists(path.join(reading, 'idioms'))) {
  for (const f of fs.readdirSync(path.join(reading, 'idioms')).filter((f) => /^\d+\.txt$/.test(f)).sort()) {
    copy(path.join(reading, 'idioms', f), `cygs/${f}`);
  }
}
if (exists(path.join(reading, 'rkl.txt'))) copy(path.join(reading, 'rkl.txt'), 'cygs/rkl.txt');
if (exists(path.join(reading, 'jokes.txt'))) {
  // Blocks separated by an empty line; the first line of a block is its title.
  const blocks = fs.readFileSync(path.join(reading, 'jokes.txt'), 'utf8').replace(/^\uFEFF/, '').replace(/\r\n?/g, '\n')
    .split(/\n\s*\n/).map((b) => b.split('\n').map((l) => l.trimEnd()).filter((l) => l !== '')).filter((b) => b.length);
  src.writeTsv(path.join(work, 'jokes.tsv'), blocks.map((b, i) => {
    if (b.join('').includes('[') || b.join('').includes('|')) throw new Error(`jokes.txt: joke ${i} holds "[" or "|"`);
    return [i, '', b[0], b.slice(1).join('|')];
  }));
}

// Writing practice: the ten lessons' characters and the stroke movies of data/swf.
const writing = path.join(course, 'writing');
if (exists(path.join(writing, 'xxhz.txt'))) copy(path.join(writing, 'xxhz.txt'), 'swf/xxhz.txt');
if (exists(path.join(writing, 'movies.tsv'))) movieList(path.join(data, 'swf'), src.readTsv(path.join(writing, 'movies.tsv')));

// Exercises: every text file below course/exercise, same relative path.
function walk(dir, rel) {
  for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(p, `${rel}/${e.name}`);
    else if (e.name.endsWith('.txt')) {
      copy(p, `${rel}/${e.name}`);
      if (!rel.includes('dyz')) for (const l of readLines(p)) pinyinTexts.push([l.slice(2, 17).trim()]);
      else for (const m of readLines(p).join(' ').matchAll(/[[(]([^\])]*)[\])]/g)) pinyinTexts.push([m[1]]);
    }
  }
}
if (exists(path.join(course, 'exercise'))) walk(path.join(course, 'exercise'), 'exercise');

// Picture-card lists are written by the card step; copy what it made.
for (const f of exists(path.join(work, 'picture-lists.tsv')) ? src.readTsv(path.join(work, 'picture-lists.tsv')) : []) lines.push(f);

src.writeTsv(path.join(work, 'lines.tsv'), lines);
src.writeTsv(path.join(work, 'speech.tsv'), speech.filter((s) => s[1]));
src.writeTsv(path.join(work, 'pinyin-texts.tsv'), pinyinTexts.filter((p) => p[0]));
console.log(`course: ${lines.length} text files, ${speech.length} recordings, ${movieLists} movie lists`);
