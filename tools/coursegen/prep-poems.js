'use strict';
// Poem step: poems.tsv (key, author, title, lines joined by "|") from chinese-poetry's 唐诗三百首, in
// simplified characters (opencc t2s), the notes in parentheses ("(… 一作：…)") removed. Order: the forms as the classic
// anthology arranges them (五古, 七古, 五律, 七律, 五绝, 七绝, then 乐府), opening with 感遇 and closing with
// 金缕衣 (credited, as the classic anthology does, to 杜秋娘).
// Usage: node prep-poems.js WORK_DIR POEMS_JSON
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const src = require('./lib/sources');

const [work, json] = process.argv.slice(2);
const book = JSON.parse(fs.readFileSync(json, 'utf8'));
const ORDER = ['五言古詩', '七言古詩', '五言律詩', '七言律詩', '五言絕句', '七言絕句', '樂府'];
let poems = [];
for (const type of ORDER) {
  const group = book.content.find((g) => g.type === type);
  if (!group) throw new Error(`poems: group ${type} missing`);
  poems.push(...group.content);
}
const t2s = (text) => execFileSync('opencc', ['-c', 't2s.json'], { input: text }).toString('utf8');
// Notes in parentheses may run over two paragraphs: cut them from the joined text, then split again.
const clean = (paragraphs) => paragraphs.map((s) => s.replace(/[|\t]/g, '')).join('|')
  .replace(/\s*[(（][^)）]*[)）]/g, '').split('|').map((s) => s.trim()).filter((s) => s).join('|');
// One opencc run for all texts: a line per title, author and poem.
const flat = poems.map((p) => [p.chapter, p.author, clean(p.paragraphs)].join('\t')).join('\n');
poems = t2s(flat).split('\n').filter((l) => l).map((l) => {
  const [title, author, body] = l.split('\t');
  return { title: title.replace(/·/g, '·'), author, lines: body };
});
// 张九龄's four 感遇 open the anthology as 感遇四首之一 … 之四, 兰叶春葳蕤 first.
const ganyu = poems.filter((p) => p.author === '张九龄' && p.title.startsWith('感遇'))
  .sort((a, b) => Number(!a.lines.startsWith('兰叶')) - Number(!b.lines.startsWith('兰叶')));
poems = poems.filter((p) => !ganyu.includes(p));
ganyu.forEach((p, i) => { p.title = `感遇四首之${'一二三四'[i]}`; });
poems.unshift(...ganyu);
const last = poems.findIndex((p) => p.title === '金缕衣');
if (last >= 0) poems.push({ ...poems.splice(last, 1)[0], author: '杜秋娘' });
if (poems.length !== 320) throw new Error(`poems: ${poems.length}, not 320`);
for (const p of poems) if (/[0-9]/.test(p.title + p.author + p.lines)) throw new Error(`poem ${p.title} holds a digit`);
src.writeTsv(path.join(work, 'poems.tsv'), poems.map((p, i) => [i + 1, p.author, p.title, p.lines]));
console.log(`poems: ${poems.length}`);
