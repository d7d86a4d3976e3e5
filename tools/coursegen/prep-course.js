'use strict';
// Authored-course step. Reads course/ and writes, into WORK_DIR:
//   lines.tsv        source file -> data line-list file (lessons, dialogues, idioms, tongue twisters,
//                    writing lists, exercises, picture lists are copied by the writer)
//   jokes.tsv        key, "", title, lines joined by "|"
//   speech.tsv       data-relative mp3 path, numbered pinyin for espeak (sandhi applied, neutral tone 5)
//   movies-<i>.tsv   stroke-movie lists (file, character) with movies-<i>.tsv.dir naming the folder
//   pinyin-texts.tsv tone-marked pinyin the exercises speak (for the syllable recordings)
// Usage: node prep-course.js WORK_DIR COURSE_DIR DATA_DIR
const fs = require('fs');
const path = require('path');
const { pinyin } = require('pinyin-pro');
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

// Numbered pinyin of the Chinese in a line, for espeak: pinyin-pro applies 一/不 sandhi; neutral tone -> 5.
// Punctuation becomes a comma or full stop, so espeak pauses where the text does.
function speakable(text) {
  const parts = [];
  for (const m of text.matchAll(/(\p{Script=Han}+)|([，、；：,;:—])|([。！？.!?…])/gu)) {
    if (m[1]) {
      const syllables = pinyin(m[1], { toneType: 'num', type: 'array' })
        .map((s) => s.trim()).filter((s) => /^[a-zü]+[0-5]$/.test(s)).map((s) => s.replace(/0$/, '5').replace(/ü/g, 'v'));
      if (syllables.length) parts.push(syllables.join(' '));
    } else if (parts.length && !/[,.]$/.test(parts[parts.length - 1])) {
      parts[parts.length - 1] += m[2] ? ',' : '.';
    }
  }
  return parts.join(' ');
}
// A sentence line that starts with a speaker's name ("玛丽：…") is spoken without the name.
const withoutSpeaker = (l) => l.replace(/^[^：:]{1,6}[：:]/, '');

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
    speech.push([`lesson/${n}/${n}-${k}.mp3`, speakable(withoutSpeaker(text[3 * k + 1]))]);
  }
  const words = exists(path.join(from, `${n}_sc.txt`)) ? readLines(path.join(from, `${n}_sc.txt`)) : [];
  words.forEach((w, i) => {
    const word = w.split(' ')[0].replace(/[0-9.．]/g, '');
    speech.push([`lesson/${n}/${n}-c${i}.mp3`, speakable(word)]);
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
    for (let k = 1; 3 * k + 1 < text.length; ++k) speech.push([`${rel}/${k}.mp3`, speakable(withoutSpeaker(text[3 * k + 1]))]);
    const words = exists(path.join(from, 'newword.txt')) ? readLines(path.join(from, 'newword.txt')) : [];
    words.forEach((w, i) => speech.push([`${rel}/sc${i + 1}.mp3`, speakable(w.split(':')[0])]));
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
