// A short account of what failed in a test run: a line or two per failed test, its name and the
// head of its error. A CI log is often read from its end only, and the window suite's files are
// printed long before the run ends, so scripts/test-all repeats these lines after every suite's
// result.
//
//   node scripts/failureDigest.mjs vitest <log>    failures in a Vitest run's output
//   (e2e/runFiles.js reads the window files' TAP reports with tapFailures)

import { readFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const ERROR_LINES = 3;
const LINE_WIDTH = 240;

const ANSI = /\u001b\[[0-9;]*m/g;

function clip(line) {
  const flat = line.replace(ANSI, '').trim();
  return flat.length > LINE_WIDTH ? `${flat.slice(0, LINE_WIDTH - 1)}…` : flat;
}

/** The YAML block under a TAP result line: its lines up to the closing "...". */
function yamlBlock(lines, from) {
  const block = [];
  for (let i = from; i < lines.length; i++) {
    if (/^\s*\.\.\.$/.test(lines[i])) break;
    block.push(lines[i]);
  }
  return block;
}

/** The value of a block's "error:" key: a quoted scalar, or the first lines of a |- literal. */
function blockError(block) {
  const at = block.findIndex((l) => /^\s*error: /.test(l));
  if (at < 0) return [];
  const value = block[at].replace(/^\s*error: /, '');
  if (!/^\|[-+]?$/.test(value)) return [value.replace(/^'(.*)'$/, '$1').replace(/''/g, "'")];
  const indent = block[at].search(/\S/);
  const text = [];
  for (let i = at + 1; i < block.length && text.length < ERROR_LINES; i++) {
    if (block[i].trim() && block[i].search(/\S/) <= indent) break;
    if (block[i].trim()) text.push(block[i]);
  }
  return text;
}

/**
 * The failed tests of a node:test TAP report, each as a name and the head of its error. A suite
 * that failed only through its tests is left out (its tests say it), and tests cancelled because
 * an earlier step failed are counted in one line rather than listed.
 */
export function tapFailures(tap) {
  const lines = tap.split('\n');
  const failures = [];
  let cancelled = 0;
  lines.forEach((line, i) => {
    const result = /^\s*not ok \d+ - (.*)$/.exec(line);
    if (!result) return;
    const block = yamlBlock(lines, i + 1);
    const type = block.find((l) => /^\s*failureType: /.test(l))?.replace(/^\s*failureType: /, '');
    if (type === "'subtestsFailed'") return;
    if (type === "'cancelledByParent'") {
      cancelled++;
      return;
    }
    // An error without a message (a driver's "no such element") is named by its kind.
    const error = blockError(block).filter((l) => l.trim() && l.trim() !== "''");
    const kind = block.find((l) => /^\s*name: /.test(l))?.replace(/^\s*name: '?(.*?)'?$/, '$1');
    failures.push({ test: result[1], error: error.length || !kind ? error : [kind] });
  });
  if (cancelled) failures.push({ test: `${cancelled} more not run after the failure`, error: [] });
  return failures;
}

/** The failed tests of a Vitest run, from the "FAIL" heads of its failure section. */
export function vitestFailures(log) {
  const lines = log.split('\n').map((l) => l.replace(ANSI, ''));
  const failures = [];
  lines.forEach((line, i) => {
    const head = /^ FAIL {1,2}(.*)$/.exec(line);
    const unhandled = /⎯ Unhandled Errors? ⎯/.test(line);
    if (!head && !unhandled) return;
    const error = [];
    for (let j = i + 1; j < lines.length && error.length < ERROR_LINES; j++) {
      if (/^ (FAIL|❯) /.test(lines[j]) || lines[j].startsWith('⎯')) break;
      if (lines[j].trim() && !/^[-+] (Expected|Received)$/.test(lines[j])) error.push(lines[j]);
    }
    failures.push({ test: head ? head[1] : 'an error outside any test', error });
  });
  return failures;
}

/** The failures as indented lines under a heading, each clipped to one screen line. */
export function digestLines(suite, failures, most = 12) {
  const out = [];
  for (const f of failures.slice(0, most)) {
    out.push(`  ${suite}: ${clip(f.test)}`);
    for (const e of f.error) out.push(`      ${clip(e)}`);
  }
  if (failures.length > most) out.push(`  ${suite}: and ${failures.length - most} more`);
  return out;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [kind, file, suite = kind] = process.argv.slice(2);
  if (kind !== 'vitest' || !file) {
    console.error('usage: node scripts/failureDigest.mjs vitest <log> [suite name]');
    process.exit(2);
  }
  for (const line of digestLines(suite, vitestFailures(readFileSync(file, 'utf8'))))
    console.log(line);
}
