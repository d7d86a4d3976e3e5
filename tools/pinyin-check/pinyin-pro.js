// Reads Chinese lines (UTF-8, one a line) and prints, one line each, pinyin-pro's tone-marked syllables of
// the Chinese characters, space-separated, with its tone changes of 一 and 不 on.
const fs = require('fs');
const path = require('path');
const { pinyin } = require(path.join(process.argv[3], 'node_modules', 'pinyin-pro'));
const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n');
const out = [];
for (const line of lines) {
  const items = pinyin(line, { type: 'all', toneSandhi: true });
  out.push(items.filter((i) => i.isZh).map((i) => i.pinyin || '?').join(' '));
}
process.stdout.write(out.join('\n'));
