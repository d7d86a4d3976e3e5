// Converts a UTF-8 text file to tone-marked pinyin with pinyin-pro and prints one JSON line of figures.
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
const text = fs.readFileSync(process.argv[2], 'utf8');
const rssBefore = process.memoryUsage().rss;
const start = process.hrtime.bigint();
const out = pinyin(text, { toneSandhi: false, nonZh: 'consecutive' });
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
const chars = [...text].length;
console.log(JSON.stringify({
  characters: chars,
  seconds,
  charactersPerSecond: chars / seconds,
  outputLength: out.length,
  peakRssMB: process.resourceUsage().maxRSS / 1024,
  rssBeforeMB: rssBefore / 1048576,
}));
