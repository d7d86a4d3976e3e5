'use strict';
// Stroke order of the characters that have a movie: the stroke data the movies are drawn from
// (hanzi-writer-data, Make Me a Hanzi) against an independent source (cnchar-order, stroke names in the
// order of the national standard), and the reviewed corrections of course/writing/stroke-order.tsv.

const fs = require('fs');
const path = require('path');
const src = require('./sources');

const DATA = path.join(__dirname, '..', 'node_modules', 'hanzi-writer-data');

let cnchar = null;
function orderNames(ch) {
  if (!cnchar) {
    cnchar = require('cnchar');
    cnchar.use(require('cnchar-order'));
  }
  const o = cnchar.stroke(ch, 'order', 'name');
  return o && o[0] ? o[0] : null;
}

function strokeData(ch) {
  const f = path.join(DATA, `${ch}.json`);
  return fs.existsSync(f) ? JSON.parse(fs.readFileSync(f, 'utf8')) : null;
}

// The characters that have a stroke movie: the writing lessons' movies and the first character of each
// writing item of the lessons (as prep-course.js lists them).
function movieCharacters(course) {
  const set = new Set(src.readTsv(path.join(course, 'writing', 'movies.tsv')).map((r) => r[1]));
  const lessons = path.join(course, 'lessons');
  for (const n of fs.existsSync(lessons) ? fs.readdirSync(lessons) : []) {
    const f = path.join(lessons, n, `${n}_sz.txt`);
    if (!fs.existsSync(f)) continue;
    for (const l of fs.readFileSync(f, 'utf8').replace(/^\uFEFF/, '').split(/\r?\n/)) {
      if (!l.includes(' ')) continue;
      const first = [...l.slice(0, l.indexOf(' ')).replace(/^[0-9]+[.．]/, '')][0];
      if (first) set.add(first);
    }
  }
  return [...set].sort();
}

// Kind of a stroke from its centre line (hanzi-writer coordinates, y up): the direction in which it
// starts. H rightwards, T rising to the right, S down, P down-left, N down-right.
function kindOfMedian(points) {
  const [x0, y0] = points[0];
  let [x1, y1] = points[points.length - 1];
  let run = 0;
  for (let i = 1; i < points.length; ++i) {
    run += Math.hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]);
    if (run >= 90) { [x1, y1] = points[i]; break; }
  }
  const dx = x1 - x0;
  const dy = y1 - y0;
  if (dx > 0 && Math.abs(dy) <= 0.45 * dx) return 'H';
  if (dx > 0 && dy > 0) return 'T';
  if (dy < 0 && Math.abs(dx) <= 0.5 * -dy) return 'S';
  if (dy < 0 && dx < 0) return 'P';
  if (dy < 0) return 'N';
  return 'H'; // leftwards: only as part of a bent stroke
}

// The kinds a named stroke may start with. Generous where handwriting varies (a vertical may lean, a
// falling stroke of 辶 runs flat, a dot goes any way); strict where an order error shows: a horizontal
// against a vertical or a left-falling stroke.
function kindsOfName(name) {
  const n = name.split('|')[0];
  if (n === '提') return 'TH';
  if (n.startsWith('点')) return 'HTSPN';
  if (n === '捺') return 'NH';
  if (n === '斜钩' || n === '卧钩') return 'NSH';
  if (n === '弯钩') return 'SPN';
  if (n.startsWith('横')) return 'HT';
  if (n.startsWith('竖')) return 'SPN';
  if (n.startsWith('撇')) return 'PS';
  return 'HTSPN';
}

// Compares one character's stroke data (in the given order of source indices) with the standard's names.
// Returns null when they agree, else a short reason.
function disagreement(ch, order) {
  const data = strokeData(ch);
  const names = orderNames(ch);
  if (!data) return 'no stroke data';
  if (!names) return null; // the standard source has no entry: nothing to compare
  const medians = (order || data.medians.map((_, i) => i)).map((i) => data.medians[i]);
  if (medians.length !== names.length) return `${medians.length} strokes, the standard ${names.length}`;
  for (let i = 0; i < names.length; ++i) {
    const k = kindOfMedian(medians[i]);
    if (!kindsOfName(names[i]).includes(k)) return `stroke ${i + 1}: ${k} against ${names[i]}`;
  }
  return null;
}

// course/writing/stroke-order.tsv: char -> {order: [source indices], status, note}.
function reviewedOrders(course) {
  const out = new Map();
  for (const [ch, order, status, note] of src.readTsv(path.join(course, 'writing', 'stroke-order.tsv'))) {
    out.set(ch, { order: order.trim().split(/\s+/).map(Number), status, note: note || '' });
  }
  return out;
}

// Checks a reviewed order against the stroke data: every source index exactly once.
function validOrder(ch, order) {
  const data = strokeData(ch);
  if (!data) return false;
  const n = data.strokes.length;
  return order.length === n && new Set(order).size === n && order.every((i) => Number.isInteger(i) && i >= 0 && i < n);
}

// The stroke data with a reviewed order applied (radStrokes renumbered).
function reordered(ch, order) {
  const data = strokeData(ch);
  const out = { ...data, strokes: order.map((i) => data.strokes[i]), medians: order.map((i) => data.medians[i]) };
  if (Array.isArray(data.radStrokes)) out.radStrokes = data.radStrokes.map((i) => order.indexOf(i)).sort((a, b) => a - b);
  return out;
}

module.exports = { movieCharacters, disagreement, reviewedOrders, validOrder, reordered, strokeData, orderNames, kindOfMedian, DATA };
